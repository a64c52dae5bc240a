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

bool StillScene::prepare(SDL_Renderer* renderer, int width, int height, const DrawRecording& still,
                         const std::function<void()>& drawBackdrop)
{
    // A change right after a kept frame is most likely a single step (a stream's next frame): composing at
    // once costs one copy more than drawing plainly, and the frames after it are kept again.
    const bool afterKept = mReused;
    mUsed = false;
    mReused = false;
    if (renderer == nullptr || width <= 0 || height <= 0) return false;
    if (renderer != mRenderer || width != mWidth || height != mHeight) {
        invalidate();
        mRenderer = renderer;
        mWidth = width;
        mHeight = height;
    }
    if (mPicture != nullptr && still.drawsTheSame(mKept)) {
        mUsed = true;
        mReused = true;
        return true;
    }

    const bool settled = afterKept || still.drawsTheSame(mLast);
    mLast = still.calls();
    if (!settled) return false;
    mUsed = compose(still, drawBackdrop);
    return mUsed;
}

bool StillScene::compose(const DrawRecording& still, const std::function<void()>& drawBackdrop)
{
    if (mPicture == nullptr) {
        if (!SDL_RenderTargetSupported(mRenderer) || isSoftware(mRenderer)) return false;
        mPicture.reset(
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, mWidth, mHeight));
        if (mPicture == nullptr) return false;
        SDL_SetTextureBlendMode(mPicture.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(mRenderer, mPicture.get()) != 0) {
        invalidate();
        return false;
    }
    drawBackdrop();
    still.replay();
    SDL_SetRenderTarget(mRenderer, nullptr);
    mKept = still.calls();
    return true;
}

void StillScene::invalidate()
{
    mPicture.reset();
    mKept.clear();
    mLast.clear();
    mUsed = false;
    mReused = false;
    mWidth = 0;
    mHeight = 0;
}

void StillScene::draw() const
{
    if (mPicture != nullptr) SDL_RenderCopy(mRenderer, mPicture.get(), nullptr, nullptr);
}
