#pragma once
// The run's sky and the slope's foreground composed once per window size into one opaque picture: a frame
// copies that instead of blending two full-window pictures, and draws the two layers again only where a
// cloud drifts between them. The picture's window-sized texture is borrowed whole by the end of a run.
#include <SDL.h>

#include <memory>
#include <vector>

#include "media/RowSpans.h"
#include "media/SdlPtr.h"
#include "media/UTexture.h"

class LayerCache {
public:
    // Composes again when the size differs from the last one or after invalidate. False when the layers
    // cannot be composed (no render targets, a picture missing or not drawn one to one, a sky that does not
    // hide the whole window): the caller then draws them itself.
    bool composeFor(SDL_Renderer* renderer, UTexture& sky, UTexture& front, int width, int height);
    // Render targets were lost, or the pictures changed.
    void invalidate();

    // The composed picture over the whole window: the part of the foreground that hides everything under it
    // is copied straight from the foreground; only the band above it was composed and cached.
    void drawComposed();
    // The window-sized texture the composed band lives in, for a caller to compose a whole window into; the
    // band is composed again the next time it is drawn. Null when nothing is prepared.
    SDL_Texture* borrowCanvas();
    // Whether the canvas still holds what the borrower drew: not since the band was drawn or anything reset.
    bool isBorrowed() const { return mBorrowed; }
    // Copies the borrowed canvas over the window.
    void drawCanvas() const;
    // The sky and then the foreground over the regions, which do not overlap.
    void drawLayers(const std::vector<SDL_Rect>& regions) const;
    // The parts of the regions where the foreground shows anything, in strips; elsewhere the composed
    // picture is the sky itself, and a cloud drawn straight over it is what the layers would give.
    std::vector<SDL_Rect> underFront(const std::vector<SDL_Rect>& regions) const;
    // Puts the sky back in the regions, ready for clouds on top.
    void drawSky(const std::vector<SDL_Rect>& regions) const;
    // The foreground over the regions, each pixel once.
    void drawFront(const std::vector<SDL_Rect>& regions) const;

    // Rectangles covering the union of the given ones, inside width x height, none overlapping another.
    static std::vector<SDL_Rect> disjointCover(const std::vector<SDL_Rect>& rects, int width, int height);

private:
    TexturePtr makeTarget(int width, int height, Uint32 format) const;
    // The picture's own pixels when it is drawn one to one over at least the window; null otherwise.
    SDL_Texture* oneToOne(UTexture& picture) const;
    void compose();
    // Copies the rows of the pixels without blending.
    void copyRows(SDL_Texture* pixels, int top, int bottom) const;

    SDL_Renderer* mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    // Window rows [0, mBandHeight) come from mComposed, the rest straight from the foreground's pixels.
    int mBandHeight = 0;
    // Window-sized, so that the end of a run can borrow it instead of keeping a picture of its own.
    TexturePtr mComposed;
    bool mBorrowed = false;
    // The pictures' own pixels, shrunk to the window when it is smaller than the art.
    SDL_Texture* mSkyPixels = nullptr;
    SDL_Texture* mFrontPixels = nullptr;
    // Known only while the foreground is blended, which leaves its wholly transparent pixels unseen.
    RowSpans mFrontSpans;
};
