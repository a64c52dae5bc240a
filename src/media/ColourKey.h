#pragma once
// The game's pictures mark transparency with one colour, pure cyan; a renderer uploads such a picture by
// converting a whole copy of it, unless the key has already been made transparent pixels in place.
#include <SDL.h>

class ColourKey {
public:
    // Marks pure cyan (0, 255, 255) as the surface's colour key.
    static void set(SDL_Surface* surface);
    // What the renderer would make of a keyed picture while uploading it, done in place: each pixel of the
    // key's colour keeps its colour with its alpha cleared, and the key goes. Only 32-bit pixels with alpha;
    // any other picture keeps its key for the renderer.
    static void intoAlpha(SDL_Surface* surface);
};
