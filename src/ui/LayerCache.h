#pragma once
// The run's sky and the slope's foreground composed once per window size into one opaque picture: a frame
// copies that instead of blending two full-window pictures, and draws the two layers again only where a
// cloud drifts between them.
#include <SDL.h>

#include <memory>
#include <vector>

#include "UTexture.h"

class LayerCache {
public:
    // Composes again when the size differs from the last one or after invalidate. False when the layers
    // cannot be composed (no render targets, a picture missing, a sky that does not hide the whole window):
    // the caller then draws them itself.
    bool prepare(SDL_Renderer* renderer, UTexture& sky, UTexture& front, int width, int height);
    // Render targets were lost, or the pictures changed.
    void invalidate();

    // The composed picture over the whole window: the part of the foreground that hides everything under it
    // is copied straight from the foreground; only the band above it was composed and kept.
    void drawComposed() const;
    // Puts the sky back in the regions, ready for clouds on top.
    void drawSky(const std::vector<SDL_Rect>& regions) const;
    // The foreground over the regions, each pixel once.
    void drawFront(const std::vector<SDL_Rect>& regions) const;

    // Rectangles covering the union of the given ones, inside width x height, none overlapping another.
    static std::vector<SDL_Rect> disjointCover(const std::vector<SDL_Rect>& rects, int width, int height);

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    TexturePtr makeTarget(int width, int height, Uint32 format) const;
    // The picture's pixels as drawn at window size, so a region can be copied one to one.
    SDL_Texture* windowSized(UTexture& picture, TexturePtr& copy) const;
    // The window-sized pixels with every pixel doubled, so a region can be blended at half size.
    TexturePtr doubled(SDL_Texture* pixels, SDL_BlendMode mode) const;
    void compose();
    // The first window row from which the drawn foreground hides everything, or the window's height.
    int opaqueFrontFrom(const UTexture& front) const;
    // Copies the rows of the window-sized pixels without blending.
    void copyRows(SDL_Texture* pixels, int factor, int top, int bottom) const;

    SDL_Renderer* mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    // Window rows [0, mBandHeight) come from mComposed, the rest straight from the foreground's pixels.
    int mBandHeight = 0;
    TexturePtr mComposed;
    TexturePtr mSkyCopy;
    TexturePtr mFrontCopy;
    // Either the loaded picture itself (when drawn at its own size) or the window-sized copy.
    SDL_Texture* mSkyPixels = nullptr;
    SDL_Texture* mFrontPixels = nullptr;
    // How many pixels of mFrontPixels make one window pixel across and down: 1 or 2.
    int mFrontFactor = 1;
};
