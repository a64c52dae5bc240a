#include "StillScene.h"

namespace {

// On SDL's own software renderer, frames drawn after composing into a window-sized target stopped matching
// the plain drawing (seen with SDL 2.26 over size changes): there the end of a run is drawn plainly, as
// it always was. The kept picture is for OpenGL, Mesa's software rasterizer included.
bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

bool StillScene::prepare(SDL_Renderer* renderer, bool held, const DrawRecording& still,
                         const std::function<SDL_Texture*()>& lend, const std::function<void()>& drawBackdrop)
{
    // A change right after a kept frame is most likely a single step (a stream's next frame): composing at
    // once costs one copy more than drawing plainly, and the frames after it are kept again.
    const bool afterKept = mReused && held;
    mUsed = false;
    mReused = false;
    if (renderer == nullptr) return false;
    if (held && !mKept.empty() && still.drawsTheSame(mKept)) {
        mUsed = true;
        mReused = true;
        return true;
    }

    const bool settled = afterKept || still.drawsTheSame(mLast);
    mLast = still.calls();
    if (!settled) return false;
    mUsed = compose(renderer, still, lend, drawBackdrop);
    return mUsed;
}

bool StillScene::compose(SDL_Renderer* renderer, const DrawRecording& still, const std::function<SDL_Texture*()>& lend,
                         const std::function<void()>& drawBackdrop)
{
    mKept.clear();
    if (isSoftware(renderer)) return false;
    SDL_Texture* const canvas = lend();
    if (canvas == nullptr || SDL_SetRenderTarget(renderer, canvas) != 0) return false;
    drawBackdrop();
    still.replay();
    SDL_SetRenderTarget(renderer, nullptr);
    mKept = still.calls();
    return true;
}

void StillScene::invalidate()
{
    mKept.clear();
    mLast.clear();
    mUsed = false;
    mReused = false;
}
