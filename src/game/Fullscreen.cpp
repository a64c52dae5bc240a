/*
 * Turns F11 and Alt+Return into a fullscreen switch on a borrowed window and stores the outcome in
 * the settings file. attach has to come before restore, which does nothing without a window.
 */
#include "game/Fullscreen.h"

Fullscreen::Fullscreen(const SettingsFile& settings) : mSettings(settings), mWindow(nullptr) {}

void Fullscreen::attach(UWindow* window)
{
    mWindow = window;
}

void Fullscreen::restore()
{
    if (mWindow != nullptr && mSettings.readFullscreen()) mWindow->setFullscreen(true);
}

bool Fullscreen::isToggleKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    return key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0);
}

bool Fullscreen::handleEvent(const SDL_Event& e)
{
    if (!isToggleKey(e)) return false;
    // A held key flips once; its repeats are swallowed so Return never reaches the screens.
    if (e.key.repeat == 0) toggle();
    return true;
}

bool Fullscreen::isOn() const
{
    return mWindow != nullptr && mWindow->isFullscreen();
}

void Fullscreen::toggle()
{
    if (mWindow == nullptr) return;
    // The window is asked again after switching, so the file gets the state it reached; a refused
    // switch writes nothing.
    if (mWindow->setFullscreen(!mWindow->isFullscreen())) mSettings.writeFullscreen(mWindow->isFullscreen());
}
