/*
 * Flattens the sky and the foreground into a window-sized texture, and repaints chosen rectangles
 * of either layer from its own pixels. composeFor has to succeed first: it fills the size, pixel
 * pointers, row spans and band height that the drawing methods read, and invalidate empties them
 * again. The texture has two uses, told apart by mBorrowed: it holds the composed band, or it is
 * lent out for a caller's own drawing.
 */
#include "ui/LayerCache.h"

#include <algorithm>

namespace {

// Regions are cut into strips this tall before clipping to what the foreground shows: along the slope's
// edge a strip wastes about as many columns as the edge crosses in this many rows.
const int STRIP_ROWS = 32;

// Copies each region one to one, less what lies beyond the picture: SDL would stretch a source cut short.
void copyRegions(SDL_Renderer* renderer, SDL_Texture* pixels, const std::vector<SDL_Rect>& regions)
{
    SDL_Rect extent{0, 0, 0, 0};
    SDL_QueryTexture(pixels, nullptr, nullptr, &extent.w, &extent.h);
    for (const SDL_Rect& region : regions) {
        SDL_Rect part;
        if (SDL_IntersectRect(&region, &extent, &part)) SDL_RenderCopy(renderer, pixels, &part, &part);
    }
}

} // namespace

bool LayerCache::composeFor(SDL_Renderer* renderer, UTexture& sky, UTexture& front, int width, int height)
{
    if (renderer == nullptr || width <= 0 || height <= 0) return false;
    // Only a sky that hides everything under it makes the composed picture independent of what was drawn
    // before; anything else is drawn layer by layer.
    const SDL_Rect skyRect = sky.drawnRect(0, 0);
    if (!sky.isOpaque() || skyRect.w < width || skyRect.h < height) return false;
    // The pictures themselves are not compared, so after one is reloaded or rescaled invalidate
    // has to run first, or the old pixels stay in use.
    if (mComposed != nullptr && renderer == mRenderer && width == mWidth && height == mHeight) return true;

    invalidate();
    if (!SDL_RenderTargetSupported(renderer)) return false;
    // Set before the calls below: makeTarget reads mRenderer, and oneToOne compares the art with
    // mWidth and mHeight.
    mRenderer = renderer;
    mWidth = width;
    mHeight = height;
    mSkyPixels = oneToOne(sky);
    mFrontPixels = oneToOne(front);
    const int frontOpaqueFrom = front.getDrawnOpaqueFromRow();
    if (mSkyPixels == nullptr || mFrontPixels == nullptr || frontOpaqueFrom < 0) {
        invalidate();
        return false;
    }
    SDL_BlendMode frontMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(mFrontPixels, &frontMode);
    // A foreground copied without blending would bring its transparent pixels along, so the spans
    // then stay unknown and underFront returns its regions whole.
    if (frontMode == SDL_BLENDMODE_BLEND) mFrontSpans = front.getDrawnRowSpans();
    // In a window 720 rows high, a foreground opaque from row 400 means rows 0 to 399 are composed
    // and 400 to 719 copied from it. Opaque from row 900 gives a band of 720 and nothing to copy.
    mBandHeight = std::min(std::max(frontOpaqueFrom, 1), mHeight);
    mComposed = makeTarget(width, height, SDL_PIXELFORMAT_ARGB8888);
    if (mComposed == nullptr) {
        invalidate();
        return false;
    }
    compose();
    return true;
}

// The pixel pointers belong to the pictures, so this has to run before those are destroyed.
// Afterwards the draw methods do nothing until composeFor succeeds again.
void LayerCache::invalidate()
{
    mComposed.reset();
    mBorrowed = false;
    mSkyPixels = nullptr;
    mFrontPixels = nullptr;
    mFrontSpans = RowSpans();
    mBandHeight = 0;
    mWidth = 0;
    mHeight = 0;
}

TexturePtr LayerCache::makeTarget(int width, int height, Uint32 format) const
{
    return TexturePtr(SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
}

SDL_Texture* LayerCache::oneToOne(UTexture& picture) const
{
    SDL_Texture* const pixels = picture.getSDLTexture();
    if (pixels == nullptr) return nullptr;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(pixels, nullptr, nullptr, &w, &h);
    const SDL_Rect drawn = picture.drawnRect(0, 0);
    if (drawn.w != w || drawn.h != h || drawn.w < mWidth || drawn.h < mHeight) return nullptr;
    return pixels;
}

// Leaves the window as the render target, whichever target was set before.
void LayerCache::compose()
{
    SDL_SetRenderTarget(mRenderer, mComposed.get());
    const std::vector<SDL_Rect> band{SDL_Rect{0, 0, mWidth, mBandHeight}};
    drawSky(band);
    drawFront(band);
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_SetTextureBlendMode(mComposed.get(), SDL_BLENDMODE_NONE);
    mBorrowed = false;
}

void LayerCache::drawComposed()
{
    if (mComposed == nullptr) return;
    // The borrower may have painted over the band, so it is made again from the layers before it
    // is shown.
    if (mBorrowed) compose();
    const SDL_Rect band{0, 0, mWidth, mBandHeight};
    SDL_RenderCopy(mRenderer, mComposed.get(), &band, &band);
    copyRows(mFrontPixels, mBandHeight, mHeight);
}

SDL_Texture* LayerCache::borrowCanvas()
{
    if (mComposed == nullptr) return nullptr;
    mBorrowed = true;
    return mComposed.get();
}

void LayerCache::drawCanvas() const
{
    if (mComposed != nullptr) SDL_RenderCopy(mRenderer, mComposed.get(), nullptr, nullptr);
}

void LayerCache::drawLayers(const std::vector<SDL_Rect>& regions) const
{
    drawSky(regions);
    drawFront(regions);
}

void LayerCache::copyRows(SDL_Texture* pixels, int top, int bottom) const
{
    if (top >= bottom) return;
    const SDL_Rect rows{0, top, mWidth, bottom - top};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // drawFront uses the same texture and relies on its blend mode, so the mode is switched off
    // for this one copy and then put back.
    SDL_GetTextureBlendMode(pixels, &mode);
    SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(mRenderer, pixels, &rows, &rows);
    SDL_SetTextureBlendMode(pixels, mode);
}

std::vector<SDL_Rect> LayerCache::underFront(const std::vector<SDL_Rect>& regions) const
{
    if (!mFrontSpans.known()) return regions;
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& region : regions) {
        // A region starting at row 100 and 70 rows high gives strips at 100, 132 and 164, the last
        // of them 6 rows. Strips where the foreground shows nothing are dropped.
        for (int top = region.y; top < region.y + region.h; top += STRIP_ROWS) {
            const SDL_Rect strip{region.x, top, region.w, std::min(STRIP_ROWS, region.y + region.h - top)};
            const SDL_Rect shown = mFrontSpans.within(strip);
            if (shown.w > 0) parts.push_back(shown);
        }
    }
    return parts;
}

void LayerCache::drawSky(const std::vector<SDL_Rect>& regions) const
{
    if (mSkyPixels != nullptr) copyRegions(mRenderer, mSkyPixels, regions);
}

void LayerCache::drawFront(const std::vector<SDL_Rect>& regions) const
{
    if (mFrontPixels != nullptr) copyRegions(mRenderer, mFrontPixels, regions);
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
    // Squares of 10 at (0, 0) and (5, 5) give the edges 0, 5, 10 and 15, and so three rectangles:
    // x 0 to 10, 0 to 15 and 5 to 15. Comparing band + 1 keeps an empty edge list from wrapping
    // below zero.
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
            // The spans are sorted by their left end, so one pass merges them; spans that merely
            // touch are joined too.
            for (++i; i < spans.size() && spans[i].first <= right; ++i) right = std::max(right, spans[i].second);
            cover.push_back(SDL_Rect{left, top, right - left, bottom - top});
        }
    }
    return cover;
}
