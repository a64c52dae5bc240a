#pragma once
// The input events a player produces, built the way SDL fills them, for tests and tools that drive the game.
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

// The release of a key: its press with the type and state turned over.
inline SDL_Event keyUp(SDL_Keycode key)
{
    SDL_Event e = keyDown(key);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

// A single click's press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) of `button` at window pixel
// (x, y); windowID 0 names no window.
inline SDL_Event mouseButton(Uint32 type, int x = 0, int y = 0, Uint8 button = SDL_BUTTON_LEFT, Uint32 windowID = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowID;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A left press with no position or window, as the game gets it after the pointer was moved for real.
inline SDL_Event mouseDown()
{
    return mouseButton(SDL_MOUSEBUTTONDOWN);
}

// The pointer moved to window pixel (x, y), no button held.
inline SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A wheel turn of y notches (positive away from the player).
inline SDL_Event wheelTurn(int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

// Typed text, cut to what one SDL text event holds.
inline SDL_Event textInput(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}
