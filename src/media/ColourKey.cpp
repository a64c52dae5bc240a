/*
 * Marks cyan as a surface's key and, for suitable surfaces, turns the keyed pixels transparent in
 * place.
 */
#include "media/ColourKey.h"

void ColourKey::set(SDL_Surface* surface)
{
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 255));
}

void ColourKey::intoAlpha(SDL_Surface* surface)
{
    Uint32 key = 0;
    const SDL_PixelFormat* format = surface->format;
    // SDL_GetColorKey also fails when no key is set, so a second call stops here.
    if (SDL_GetColorKey(surface, &key) != 0 || format->BytesPerPixel != 4 || format->Amask == 0 ||
        format->palette != nullptr || SDL_MUSTLOCK(surface)) {
        return;
    }
    // Alpha is masked out of both sides: with Amask 0xFF000000, 0xFF00FFFF and 0x0000FFFF are the
    // same colour.
    const Uint32 colour = ~format->Amask;
    key &= colour;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & colour) == key) row[x] &= colour;
        }
    }
    SDL_SetColorKey(surface, SDL_FALSE, 0);
}
