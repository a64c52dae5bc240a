#pragma once
// The fullscreen switch: the keys that flip it, and the settings file that brings it back at the next start.
#include <SDL.h>

#include "app/UWindow.h"
#include "game/SettingsFile.h"

class Fullscreen {
public:
    explicit Fullscreen(const SettingsFile& settings);

    // Takes the window to switch; it is borrowed, not owned.
    void attach(UWindow* window);
    // Puts the window the way the settings file says: windowed when it is missing or broken.
    void restore();
    // True for F11 and Alt+Return, held repeats included, which nothing else may then act on.
    bool handleEvent(const SDL_Event& e);
    bool isOn() const;

private:
    static bool isToggleKey(const SDL_Event& e);
    void toggle();

    SettingsFile mSettings;
    UWindow* mWindow;
};
