#pragma once
// The window, renderer and paced frame loop both floor programs share, made the way the game makes
// them, so the floors differ from each other only in what a frame draws.
#include <SDL.h>

#include <functional>

class FloorWindow {
public:
    FloorWindow() = default;
    ~FloorWindow();
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    // SDL's video, a shown window centred on the screen and the game's renderer flags; false, with the
    // reason printed after `name`, when any of them fails.
    bool open(const char* name, const char* title, int width, int height);
    // Runs frames until the window is closed (or SIGTERM): events to `onEvent`, then `draw`, present, and
    // a sleep to the game's 16 ms frame.
    void run(const std::function<void(const SDL_Event&)>& onEvent, const std::function<void()>& draw);

    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    bool mStarted = false;
};
