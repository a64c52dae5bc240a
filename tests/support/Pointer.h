#pragma once
// Real pointer input for click tests: the pointer is moved for real, then a real press event is made.
#include <SDL.h>

#include "InputEvents.h"

// Moves the pointer to window pixel (x, y) and returns the press of `button` there.
inline SDL_Event pressAt(SDL_Window* window, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_WarpMouseInWindow(window, x, y);
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, button, SDL_GetWindowID(window));
}

// An event of another type with the pointer at the same spot: a release, a motion, a wheel turn or a key.
inline SDL_Event otherEventAt(SDL_Window* window, int x, int y, Uint32 type)
{
    SDL_WarpMouseInWindow(window, x, y);
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        // Return with no press state either way: only the type tells down from up.
        SDL_Event e = keyUp(SDLK_RETURN);
        e.type = type;
        return e;
    }
    if (type == SDL_MOUSEMOTION) return mouseMotion(x, y);
    if (type == SDL_MOUSEWHEEL) return wheelTurn(1);
    return mouseButton(type, x, y, SDL_BUTTON_LEFT, SDL_GetWindowID(window));
}
