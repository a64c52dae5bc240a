#pragma once
// A software renderer drawing into a plain surface, so a test can read back the pixels it drew.
#include <SDL.h>

class SoftCanvas {
public:
    SoftCanvas(int width, int height);
    ~SoftCanvas();

    SoftCanvas(const SoftCanvas&) = delete;
    SoftCanvas& operator=(const SoftCanvas&) = delete;

    SDL_Renderer* renderer() const { return mRenderer; }
    void clear(Uint8 r, Uint8 g, Uint8 b);
    SDL_Color pixel(int x, int y) const;
    // The smallest rectangle holding every pixel that differs from the clear colour; w = 0 when none does.
    SDL_Rect paintedBounds(SDL_Color background) const;

private:
    SDL_Surface* mSurface;
    SDL_Renderer* mRenderer;
};

bool sameColor(SDL_Color a, SDL_Color b);
