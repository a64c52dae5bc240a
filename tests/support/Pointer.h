#pragma once
// Real pointer input for click tests: the pointer is moved for real, then a real press event is made.
#include <SDL.h>

// Moves the pointer to window pixel (x, y) and returns the press of `button` there.
inline SDL_Event pressAt(SDL_Window* window, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_WarpMouseInWindow(window, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// An event of another type with the pointer at the same spot: a release, a motion, a wheel turn or a key.
inline SDL_Event otherEventAt(SDL_Window* window, int x, int y, Uint32 type)
{
    SDL_Event e = pressAt(window, x, y);
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key = SDL_KeyboardEvent{};
        e.key.type = type;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    } else if (type == SDL_MOUSEMOTION) {
        e.motion = SDL_MouseMotionEvent{};
        e.motion.type = type;
        e.motion.x = x;
        e.motion.y = y;
    } else if (type == SDL_MOUSEWHEEL) {
        e.wheel = SDL_MouseWheelEvent{};
        e.wheel.type = type;
        e.wheel.y = 1;
    } else {
        e.button.state = SDL_RELEASED;
    }
    return e;
}
