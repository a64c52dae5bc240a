#pragma once
// PNG pictures of known size written by the tests, made of solid side-by-side frames so pixels tell frames apart.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

// A width x height picture split into equal vertical strips, one per colour, left to right.
inline bool writeFramePicture(const std::string& path, int width, int height, const std::vector<SDL_Color>& frames)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (surface == nullptr) return false;
    const int frameWidth = width / static_cast<int>(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const SDL_Rect strip = {static_cast<int>(i) * frameWidth, 0, frameWidth, height};
        const SDL_Color c = frames[i];
        SDL_FillRect(surface, &strip, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}
