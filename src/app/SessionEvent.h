#pragma once
// One event of a recorded session as a line of text, with what the game read beside it at that moment: where
// the pointer was on the picture, and which pad an added device became.
#include <SDL.h>

#include <string>

struct SessionEvent {
    SDL_Event event{};
    // For a mouse button: the pointer in the picture's pixels, as the game's buttons read it.
    SDL_Point pointer{0, 0};
    // For an added pad: the instance id its later events carry.
    SDL_JoystickID padId = -1;

    // The event as read at the moment it arrived, the pointer and pad looked up then.
    static SessionEvent observed(const SDL_Event& e);

    std::string toLine() const;
    // False, leaving `out` unspecified, for a line that is not an event.
    static bool fromLine(const std::string& line, SessionEvent& out);
};
