/*
 * Keeps a list of texture copies, each with the modes its texture had when recorded, to compare
 * with another list or to draw later. record fills the list, and replay draws it through copy,
 * which lends each texture its recorded modes and then puts the current ones back. The calls hold
 * bare texture handles, so a texture given up before the replay has to be passed to keepUntilEnd,
 * which keeps it until the recording is destroyed.
 */
#include "media/DrawRecording.h"

#include <tuple>
#include <utility>

namespace {

auto rectKey(const SDL_Rect& r)
{
    return std::make_tuple(r.x, r.y, r.w, r.h);
}

// Order counts: the same copies in another order can overlap differently, so such lists are
// unequal.
bool sameCalls(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].drawsTheSame(b[i])) return false;
    }
    return true;
}

} // namespace

bool DrawCall::drawsTheSame(const DrawCall& other) const
{
    const auto key = [](const DrawCall& c) {
        // An unused source rectangle is compared as zeros, so values left in it cannot make two
        // whole-texture copies differ.
        return std::make_tuple(c.version, c.hasSource, c.hasSource ? rectKey(c.source) : rectKey(SDL_Rect{}),
                               rectKey(c.quad), c.angle, c.hasCenter, c.center.x, c.center.y, c.flip, c.blend, c.mod.r,
                               c.mod.g, c.mod.b, c.mod.a);
    };
    return key(*this) == key(other);
}

void DrawCall::drawOn(SDL_Renderer* renderer) const
{
    SDL_RenderCopyEx(renderer, texture, hasSource ? &source : nullptr, &quad, angle, hasCenter ? &center : nullptr,
                     flip);
}

DrawRecording::DrawRecording(SDL_Renderer* renderer) : mRenderer(renderer), mCalls(), mDeferred() {}

bool DrawRecording::drawsTheSame(const std::vector<DrawCall>& calls) const
{
    return sameCalls(mCalls, calls);
}

void DrawRecording::replay(const SDL_Rect* clip) const
{
    if (clip != nullptr) SDL_RenderSetClipRect(mRenderer, clip);
    // A turned copy is drawn even when its quad misses the clip, because its corners can reach
    // outside the quad.
    for (const DrawCall& call : mCalls) {
        // An unturned copy wholly outside the clip would change nothing.
        if (clip != nullptr && call.angle == 0.0 && !SDL_HasIntersection(&call.quad, clip)) continue;
        copy(call);
    }
    if (clip != nullptr) SDL_RenderSetClipRect(mRenderer, nullptr);
}

void DrawRecording::copy(const DrawCall& call) const
{
    // The texture's modes may have changed since the call was recorded; they go back as they are now.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color mod{255, 255, 255, 255};
    SDL_GetTextureBlendMode(call.texture, &blend);
    SDL_GetTextureColorMod(call.texture, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(call.texture, &mod.a);
    SDL_SetTextureBlendMode(call.texture, call.blend);
    SDL_SetTextureColorMod(call.texture, call.mod.r, call.mod.g, call.mod.b);
    SDL_SetTextureAlphaMod(call.texture, call.mod.a);
    call.drawOn(mRenderer);
    SDL_SetTextureBlendMode(call.texture, blend);
    SDL_SetTextureColorMod(call.texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(call.texture, mod.a);
}

void DrawRecording::record(const DrawCall& call)
{
    // The modes are read from the texture itself and replace whatever the caller put in the call.
    DrawCall recorded = call;
    SDL_GetTextureBlendMode(call.texture, &recorded.blend);
    SDL_GetTextureColorMod(call.texture, &recorded.mod.r, &recorded.mod.g, &recorded.mod.b);
    SDL_GetTextureAlphaMod(call.texture, &recorded.mod.a);
    mCalls.push_back(recorded);
}

void DrawRecording::keepUntilEnd(TexturePtr texture)
{
    if (texture != nullptr) mDeferred.push_back(std::move(texture));
}
