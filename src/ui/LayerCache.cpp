#include "LayerCache.h"

#include <algorithm>
#include <cmath>


namespace {


// Copies each region one to one, less what lies beyond the picture: SDL would stretch a source cut short.
void copyRegions(SDL_Renderer* renderer, SDL_Texture* pixels, const std::vector<SDL_Rect>& regions, int factor)
{
    SDL_Rect extent{0, 0, 0, 0};
    SDL_QueryTexture(pixels, nullptr, nullptr, &extent.w, &extent.h);
    extent.w /= factor;
    extent.h /= factor;
    for (const SDL_Rect& region : regions) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&region, &extent, &part)) continue;
        const SDL_Rect source{part.x * factor, part.y * factor, part.w * factor, part.h * factor};
        SDL_RenderCopy(renderer, pixels, &source, &part);
    }
}

} // namespace

bool LayerCache::prepare(SDL_Renderer* renderer, UTexture& sky, UTexture& front, int width, int height)
{
    if (renderer == nullptr || width <= 0 || height <= 0) return false;
    if (sky.getSDLTexture() == nullptr || front.getSDLTexture() == nullptr) return false;
    // Only a sky that hides everything under it makes the composed picture independent of what was drawn
    // before; anything else is drawn layer by layer.
    const SDL_Rect skyRect = sky.drawnRect(0, 0);
    if (!sky.isOpaque() || skyRect.w < width || skyRect.h < height) return false;
    if (mComposed != nullptr && renderer == mRenderer && width == mWidth && height == mHeight) return true;

    invalidate();
    if (!SDL_RenderTargetSupported(renderer)) return false;
    mRenderer = renderer;
    mWidth = width;
    mHeight = height;
    mSkyPixels = windowSized(sky, mSkyCopy);
    mFrontPixels = windowSized(front, mFrontCopy);
    if (mFrontCopy != nullptr) {
        // A scaled picture is blended with other rounding than a picture drawn one to one, at least by the
        // software renderer; blending the doubled copy at half size rounds as the scaled draw does, and each
        // window pixel still samples exactly its own pixel of the copy.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(mFrontCopy.get(), &mode);
        mFrontCopy = doubled(mFrontCopy.get(), mode);
        mFrontPixels = mFrontCopy.get();
        mFrontFactor = 2;
    }
    if (mSkyPixels == nullptr || mFrontPixels == nullptr) {
        invalidate();
        return false;
    }
    // Scaled, the doubled foreground is dear to read: the whole window is composed instead (it is small).
    mBandHeight = mFrontFactor == 1 ? opaqueFrontFrom(front) : height;
    mComposed = makeTarget(width, mBandHeight, SDL_PIXELFORMAT_ARGB8888);
    if (mComposed == nullptr) {
        invalidate();
        return false;
    }
    compose();
    return true;
}

void LayerCache::invalidate()
{
    mComposed.reset();
    mSkyCopy.reset();
    mFrontCopy.reset();
    mSkyPixels = nullptr;
    mFrontPixels = nullptr;
    mFrontFactor = 1;
    mBandHeight = 0;
    mWidth = 0;
    mHeight = 0;
}

LayerCache::TexturePtr LayerCache::makeTarget(int width, int height, Uint32 format) const
{
    return TexturePtr(SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
}

SDL_Texture* LayerCache::windowSized(UTexture& picture, TexturePtr& copy) const
{
    SDL_Texture* const loaded = picture.getSDLTexture();
    int w = 0;
    int h = 0;
    SDL_QueryTexture(loaded, nullptr, nullptr, &w, &h);
    const SDL_Rect drawn = picture.drawnRect(0, 0);
    if (drawn.w == w && drawn.h == h) return loaded;

    // Copied without blending, the target holds exactly the pixels a scaled draw would blend. Its channel
    // order differs from the picture's so that the software renderer converts as it scales, which picks the
    // same nearest-pixel stepping as a blended scaled draw (a plain stretch steps differently).
    copy = makeTarget(mWidth, mHeight, SDL_PIXELFORMAT_ABGR8888);
    if (copy == nullptr) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(loaded, &mode);
    SDL_SetTextureBlendMode(copy.get(), mode);

    SDL_SetRenderTarget(mRenderer, copy.get());
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(mRenderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
    SDL_SetTextureBlendMode(loaded, SDL_BLENDMODE_NONE);
    picture.render(0, 0);
    SDL_SetTextureBlendMode(loaded, mode);
    SDL_SetRenderTarget(mRenderer, nullptr);
    return copy.get();
}

LayerCache::TexturePtr LayerCache::doubled(SDL_Texture* pixels, SDL_BlendMode mode) const
{
    if (pixels == nullptr) return nullptr;
    TexturePtr copy = makeTarget(2 * mWidth, 2 * mHeight, SDL_PIXELFORMAT_ARGB8888);
    if (copy == nullptr) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), mode);
    SDL_SetRenderTarget(mRenderer, copy.get());
    SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(mRenderer, pixels, nullptr, nullptr);
    SDL_SetTextureBlendMode(pixels, mode);
    SDL_SetRenderTarget(mRenderer, nullptr);
    return copy;
}

void LayerCache::compose()
{
    // From the window-sized pixels, as the cloud regions are drawn: a scaled draw cut short by the band's
    // lower edge would step through the picture differently in the software renderer.
    SDL_SetRenderTarget(mRenderer, mComposed.get());
    const std::vector<SDL_Rect> band{SDL_Rect{0, 0, mWidth, mBandHeight}};
    drawSky(band);
    drawFront(band);
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_SetTextureBlendMode(mComposed.get(), SDL_BLENDMODE_NONE);
}

void LayerCache::drawComposed() const
{
    if (mComposed == nullptr) return;
    const SDL_Rect band{0, 0, mWidth, mBandHeight};
    SDL_RenderCopy(mRenderer, mComposed.get(), &band, &band);
    copyRows(mFrontPixels, mFrontFactor, mBandHeight, mHeight);
}

void LayerCache::copyRows(SDL_Texture* pixels, int factor, int top, int bottom) const
{
    if (top >= bottom) return;
    const SDL_Rect rows{0, top, mWidth, bottom - top};
    const SDL_Rect source{0, top * factor, mWidth * factor, (bottom - top) * factor};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(pixels, &mode);
    SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(mRenderer, pixels, &source, &rows);
    SDL_SetTextureBlendMode(pixels, mode);
}

int LayerCache::opaqueFrontFrom(const UTexture& front) const
{
    const SDL_Rect drawn = front.drawnRect(0, 0);
    const int pictureHeight = front.getHeight();
    if (drawn.x > 0 || drawn.w < mWidth || drawn.y + drawn.h < mHeight || pictureHeight <= 0) return mHeight;
    // Row j of the window shows about row (j + 0.5) * pictureHeight / drawn.h of the picture; one row more
    // keeps clear of the rounding of either renderer's stepping.
    const double scale = static_cast<double>(drawn.h) / pictureHeight;
    const int from = static_cast<int>(std::ceil(front.getOpaqueFromRow() * scale)) + 1;
    return std::min(std::max(from, 1), mHeight);
}

void LayerCache::drawSky(const std::vector<SDL_Rect>& regions) const
{
    if (mSkyPixels != nullptr) copyRegions(mRenderer, mSkyPixels, regions, 1);
}

void LayerCache::drawFront(const std::vector<SDL_Rect>& regions) const
{
    if (mFrontPixels != nullptr) copyRegions(mRenderer, mFrontPixels, regions, mFrontFactor);
}

std::vector<SDL_Rect> LayerCache::disjointCover(const std::vector<SDL_Rect>& rects, int width, int height)
{
    // Cut the plane into bands at every top and bottom edge; in each band merge the spans of the
    // rectangles crossing it.
    const SDL_Rect bounds{0, 0, width, height};
    std::vector<SDL_Rect> inside;
    std::vector<int> edges;
    for (const SDL_Rect& rect : rects) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&rect, &bounds, &part)) continue;
        inside.push_back(part);
        edges.push_back(part.y);
        edges.push_back(part.y + part.h);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<SDL_Rect> cover;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int bottom = edges[band + 1];
        std::vector<std::pair<int, int>> spans;
        for (const SDL_Rect& rect : inside) {
            if (rect.y <= top && rect.y + rect.h >= bottom) spans.emplace_back(rect.x, rect.x + rect.w);
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size();) {
            int left = spans[i].first;
            int right = spans[i].second;
            for (++i; i < spans.size() && spans[i].first <= right; ++i) right = std::max(right, spans[i].second);
            cover.push_back(SDL_Rect{left, top, right - left, bottom - top});
        }
    }
    return cover;
}
