#pragma once
// A pad plugged in through SDL's virtual joysticks: SDL maps it as a game controller and reports its
// plugging, buttons, stick and unplugging with the same events a real pad makes.
#include <SDL.h>

class VirtualPad {
public:
    // By default a device SDL maps as a game controller by itself; another type needs a mapping.
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER, int axes = SDL_CONTROLLER_AXIS_MAX,
                        int buttons = SDL_CONTROLLER_BUTTON_MAX)
    {
        const int index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
        if (index < 0) return;
        mId = SDL_JoystickGetDeviceInstanceID(index);
        mJoystick = SDL_JoystickOpen(index);
    }

    ~VirtualPad() { unplug(); }

    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return mJoystick != nullptr; }
    SDL_JoystickGUID guid() const { return SDL_JoystickGetGUID(mJoystick); }

    // Takes effect at the next event pump, like a real pad's change.
    // The device's own button number, which SDL's mapping turns into a controller button.
    void setButton(int button, bool down)
    {
        if (mJoystick != nullptr) SDL_JoystickSetVirtualButton(mJoystick, button, down ? 1 : 0);
    }

    void setAxis(SDL_GameControllerAxis axis, Sint16 value)
    {
        if (mJoystick != nullptr) SDL_JoystickSetVirtualAxis(mJoystick, axis, value);
    }

    void unplug()
    {
        if (mJoystick == nullptr) return;
        SDL_JoystickClose(mJoystick);
        mJoystick = nullptr;
        // Device indices shift as other pads go, so the pad is found by its instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == mId) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }

private:
    SDL_Joystick* mJoystick = nullptr;
    SDL_JoystickID mId = -1;
};
