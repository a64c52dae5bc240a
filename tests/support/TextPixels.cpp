/*
 * Checks a text texture by rendering the expected line afresh and comparing the two as drawn.
 * drawAlone puts each texture on a white target of its own size and hands back the pixels or an
 * error. textDifference then picks the comparison: exact pixels, or a tolerant match with an
 * averaged-down line when the texture was shrunk for the window. In the exact case both sides go
 * through the same renderer, so its blending affects them alike.
 */
#include "TextPixels.h"

#include <cmath>
#include <vector>

#include "PictureMaths.h"

namespace {

// The same white that drawAlone clears to; with another colour here, the see-through parts of a
// shrunk line would differ.
const SDL_Color WHITE{255, 255, 255, 255};

struct Drawn {
    int w = 0;
    int h = 0;
    std::vector<Uint32> pixels;
    std::string error;
};

// Copies the texture at its own size onto a white target of the same size and reads the target back.
Drawn drawAlone(SDL_Renderer* renderer, SDL_Texture* texture)
{
    Drawn out;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &out.w, &out.h) != 0) {
        out.error = std::string("cannot query the texture: ") + SDL_GetError();
        return out;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.w, out.h);
    if (target == nullptr) {
        out.error = std::string("cannot make a target: ") + SDL_GetError();
        return out;
    }
    // The target and draw colour are saved before they change and put back at the end, even when
    // the read fails.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect whole{0, 0, out.w, out.h};
    SDL_RenderCopy(renderer, texture, nullptr, &whole);
    out.pixels.resize(static_cast<size_t>(out.w) * out.h);
    // Rows are packed at 4 bytes a pixel with no padding, so pixel (x, y) is at y * w + x.
    if (SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), out.w * 4) != 0)
        out.error = std::string("cannot read the pixels back: ") + SDL_GetError();
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_DestroyTexture(target);
    return out;
}

std::string describeFirstDifference(const Drawn& got, const Drawn& want)
{
    // The width turns an index back into a position: index 205 in a picture 100 wide is (5, 2).
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] == want.pixels[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % got.w) + ", " +
           std::to_string(first / got.w) + ")";
}

// Off by more than rounding (straight alpha stored in 8 bits, then the renderer's blend) counts as different.
std::string shrunkDifference(const Drawn& got, const Image& want)
{
    size_t differing = 0;
    for (int y = 0; y < got.h; ++y) {
        for (int x = 0; x < got.w; ++x) {
            const Uint32 p = got.pixels[static_cast<size_t>(y) * got.w + x];
            const double channels[3] = {double((p >> 16) & 0xFF), double((p >> 8) & 0xFF), double(p & 0xFF)};
            for (int c = 0; c < 3; ++c) {
                // A channel may be off by 6 either way: 100 against 106 passes, against 107 it
                // does not. The break counts a pixel once, however many channels are off.
                if (std::fabs(channels[c] - want.at(x, y)[c]) > 6.0) {
                    ++differing;
                    break;
                }
            }
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ from the line shrunk to " + std::to_string(got.w) + "x" +
           std::to_string(got.h);
}

} // namespace

std::string textDifference(SDL_Renderer* renderer, const UTexture& texture, TTF_Font* font, const std::string& text,
                           SDL_Color color)
{
    const std::string line = "\"" + text + "\": ";
    if (texture.currentUpload() == nullptr) return line + "the texture is empty";
    SDL_Surface* surface = TTF_RenderText_Blended(font, text.c_str(), color);
    if (surface == nullptr) return line + "cannot render the expected line: " + TTF_GetError();
    SDL_Texture* expected = SDL_CreateTextureFromSurface(renderer, surface);
    // Flattened at full size while the surface still exists; the shrunk comparison averages it
    // down later.
    const Image flat = flattened(surface, WHITE);
    SDL_FreeSurface(surface);
    if (expected == nullptr) return line + "cannot make the expected texture: " + SDL_GetError();
    const Drawn want = drawAlone(renderer, expected);
    SDL_DestroyTexture(expected);
    const Drawn got = drawAlone(renderer, texture.currentUpload());
    if (!want.error.empty()) return line + want.error;
    if (!got.error.empty()) return line + got.error;
    const SDL_Rect drawn = texture.drawnRect(0, 0);
    // This path needs a window scale other than 1 and a texture that already has its drawn size.
    // Anything else must have the fresh line's exact size.
    if (texture.getWindowScale() != 1.0 && got.w == drawn.w && got.h == drawn.h) {
        // Shrunk to the window: the line averaged down to the same size, but for rounding.
        const std::string difference =
            shrunkDifference(got, areaAverage(flat, SDL_Rect{0, 0, flat.width, flat.height}, got.w, got.h));
        return difference.empty() ? "" : line + difference;
    }
    // Has to come before describeFirstDifference, which walks both pixel lists by the length of
    // the first.
    if (got.w != want.w || got.h != want.h)
        return line + "the texture is " + std::to_string(got.w) + "x" + std::to_string(got.h) + ", the line " +
               std::to_string(want.w) + "x" + std::to_string(want.h);
    const std::string difference = describeFirstDifference(got, want);
    return difference.empty() ? "" : line + difference;
}
