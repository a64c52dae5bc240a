/*
 * Draws sky, clouds and front, reusing composed layers where it can and rendering each picture
 * directly where it cannot. drawBackdrop stops at those three, while drawUnder also lays the
 * recorded draws over them, starting from a canvas kept between frames and redrawing just the
 * parts the clouds touch. Both go through layersComposed before they use the shared layers.
 */
#include "ui/FrameCompositor.h"

FrameCompositor::Path FrameCompositor::pathFor(bool cacheableScreen, bool hidesWindow) const
{
    if (!mComposing) return Path::Plain;
    return cacheableScreen && hidesWindow ? Path::Cached : Path::Composed;
}

bool FrameCompositor::layersComposed(SDL_Renderer* renderer, UTexture* sky, UTexture* front, const Vec3& windowSize)
{
    return mComposing && sky != nullptr && front != nullptr &&
           mLayers.composeFor(renderer, *sky, *front, static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
}

void FrameCompositor::drawBackdrop(SDL_Renderer* renderer, UTexture* sky, UTexture* front, UTexture* cloudSheet,
                                   const std::vector<UTexture::ShownPart>& clouds, const Vec3& windowSize)
{
    if (layersComposed(renderer, sky, front, windowSize)) {
        // The composed picture already contains the front, so clouds drawn straight onto it would
        // cover the front. In these regions sky, clouds and front are therefore laid again in
        // order.
        const std::vector<SDL_Rect> regions = mLayers.underFront(cloudRegions(cloudSheet, clouds, windowSize));
        mLayers.drawComposed();
        mLayers.drawSky(regions);
        drawClouds(cloudSheet, clouds, true);
        mLayers.drawFront(regions);
        return;
    }
    if (sky != nullptr) sky->render(0, 0);
    drawClouds(cloudSheet, clouds, false);
    if (front != nullptr) front->render(0, 0);
}

void FrameCompositor::drawUnder(SDL_Renderer* renderer, UTexture* sky, UTexture* front, UTexture* cloudSheet,
                                const std::vector<UTexture::ShownPart>& clouds, const Vec3& windowSize,
                                const DrawRecording& recorded)
{
    const auto borrow = [this] { return mLayers.borrowCanvas(); };
    const auto drawLayers = [this](const std::vector<SDL_Rect>& parts) { mLayers.drawLayers(parts); };
    // The order matters: the still picture borrows the layers' canvas, so the layers must be
    // composed for this window size first. If either step fails, the whole frame is drawn
    // directly.
    if (!layersComposed(renderer, sky, front, windowSize) ||
        !mStill.bringUpToDate(renderer, mLayers.isBorrowed(), recorded, borrow, drawLayers)) {
        drawBackdrop(renderer, sky, front, cloudSheet, clouds, windowSize);
        recorded.replay();
        return;
    }
    mLayers.drawCanvas();
    // Under each cloud everything goes back in the order the layers are drawn: the sky, the clouds, the
    // foreground where it shows, and the recorded pictures.
    const std::vector<SDL_Rect> regions = cloudRegions(cloudSheet, clouds, windowSize);
    // With no cloud in the window the canvas is already the finished frame.
    if (regions.empty()) return;
    mLayers.drawSky(regions);
    drawClouds(cloudSheet, clouds, true);
    mLayers.drawFront(mLayers.underFront(regions));
    for (const SDL_Rect& region : regions) recorded.replay(&region);
}

void FrameCompositor::invalidate()
{
    mLayers.invalidate();
    mStill.invalidate();
}

std::vector<SDL_Rect> FrameCompositor::cloudRegions(UTexture* cloudSheet,
                                                    const std::vector<UTexture::ShownPart>& clouds,
                                                    const Vec3& windowSize)
{
    std::vector<SDL_Rect> drawn;
    if (cloudSheet == nullptr || cloudSheet->getSDLTexture() == nullptr) return drawn;
    for (const UTexture::ShownPart& cloud : clouds) drawn.push_back(cloud.quad);
    // The regions must not overlap, because drawUnder replays the recording once for each and a
    // translucent picture would be blended twice where two met.
    return LayerCache::disjointCover(drawn, static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
}

void FrameCompositor::drawClouds(UTexture* cloudSheet, const std::vector<UTexture::ShownPart>& clouds, bool shownOnly)
{
    for (const UTexture::ShownPart& cloud : clouds) {
        if (shownOnly) {
            cloudSheet->renderPart(cloud);
        } else {
            // render() takes a non-const clip pointer, so it gets a copy of the shared part's
            // clip.
            SDL_Rect cell = cloud.clip;
            cloudSheet->render(cloud.x, cloud.y, &cell);
        }
    }
}
