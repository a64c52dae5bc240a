#include "ui/StillScene.h"

#include "ui/LayerCache.h"

namespace {

// On SDL's own software renderer, frames drawn after composing into a window-sized target stopped matching
// the plain drawing (seen with SDL 2.26 over size changes): there the end of a run is drawn plainly, as
// it always was. The cached picture is for OpenGL, Mesa's software rasterizer included.
bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

bool StillScene::bringUpToDate(SDL_Renderer* renderer, bool held, const DrawRecording& still,
                               const std::function<SDL_Texture*()>& borrow, const BackdropDrawer& drawBackdrop)
{
    // A change right after a frame drawn from the cache is most likely a single step (a stream's next frame): composing
    // at once redraws only what changed, and the frames after it are drawn from the cache again.
    const bool afterCached = mReused && held;
    mUsed = false;
    mReused = false;
    if (renderer == nullptr) return false;
    if (held && !mCached.empty() && still.drawsTheSame(mCached)) {
        mUsed = true;
        mReused = true;
        return true;
    }

    const bool settled = afterCached || still.drawsTheSame(mLast);
    mLast = still.calls();
    if (!settled) return false;
    mUsed = compose(renderer, held, still, borrow, drawBackdrop);
    return mUsed;
}

bool StillScene::compose(SDL_Renderer* renderer, bool held, const DrawRecording& still,
                         const std::function<SDL_Texture*()>& borrow, const BackdropDrawer& drawBackdrop)
{
    if (isSoftware(renderer)) {
        mCached.clear();
        return false;
    }
    SDL_Texture* const canvas = borrow();
    int width = 0;
    int height = 0;
    if (canvas == nullptr || SDL_QueryTexture(canvas, nullptr, nullptr, &width, &height) != 0 ||
        SDL_SetRenderTarget(renderer, canvas) != 0) {
        mCached.clear();
        return false;
    }
    // A stream's next frame changes a part of the picture, not all of it: only that part is composed again.
    std::vector<SDL_Rect> parts;
    if (!held || mCached.empty() || !changedParts(still, width, height, parts)) {
        parts.assign(1, SDL_Rect{0, 0, width, height});
    }
    drawBackdrop(parts);
    for (const SDL_Rect& part : parts) still.replay(&part);
    SDL_SetRenderTarget(renderer, nullptr);
    mCached = still.calls();
    return true;
}

bool StillScene::changedParts(const DrawRecording& still, int width, int height, std::vector<SDL_Rect>& parts) const
{
    const std::vector<DrawCall>& now = still.calls();
    if (now.size() != mCached.size()) return false;
    std::vector<SDL_Rect> changed;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].drawsTheSame(mCached[i])) continue;
        // A turned copy reaches beyond its quad.
        if (now[i].angle != 0.0 || mCached[i].angle != 0.0) return false;
        changed.push_back(mCached[i].quad);
        changed.push_back(now[i].quad);
    }
    parts = LayerCache::disjointCover(changed, width, height);
    return true;
}

void StillScene::invalidate()
{
    mCached.clear();
    mLast.clear();
    mUsed = false;
    mReused = false;
}
