#pragma once
// Real key-press events for tests that drive the rider or the game by keyboard.
#include <SDL.h>

// A key press; repeat is SDL's auto-repeat count (0 for a first press).
inline SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}
