/*
 * Pairs a 32-bit surface with a software renderer that draws into it, so pixels are read from the
 * surface's own memory. paintedBounds scans it through pixel and sameColor, which ignores alpha.
 */
#include "SoftCanvas.h"

SoftCanvas::SoftCanvas(int width, int height)
    : mSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888)),
      mRenderer(SDL_CreateSoftwareRenderer(mSurface))
{}

SoftCanvas::~SoftCanvas()
{
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(mRenderer);
    SDL_FreeSurface(mSurface);
}

void SoftCanvas::clear(Uint8 r, Uint8 g, Uint8 b)
{
    SDL_SetRenderDrawColor(mRenderer, r, g, b, 255);
    SDL_RenderClear(mRenderer);
}

SDL_Color SoftCanvas::pixel(int x, int y) const
{
    // pitch counts bytes, so a quarter of it is one row of 32-bit pixels. x and y must lie inside
    // the surface; nothing here checks them.
    const Uint32 value = static_cast<const Uint32*>(mSurface->pixels)[y * (mSurface->pitch / 4) + x];
    SDL_Color color;
    SDL_GetRGBA(value, mSurface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

SDL_Rect SoftCanvas::paintedBounds(SDL_Color background) const
{
    int minX = mSurface->w, minY = mSurface->h, maxX = -1, maxY = -1;
    for (int y = 0; y < mSurface->h; ++y) {
        for (int x = 0; x < mSurface->w; ++x) {
            if (sameColor(pixel(x, y), background)) continue;
            if (x < minX) minX = x;
            if (y < minY) minY = y;
            if (x > maxX) maxX = x;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool sameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
