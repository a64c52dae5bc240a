/*
 * Turns SDL controller events into single presses, using a list of open pads found by instance id.
 * Device events open and close pads and give no press, while button and stick events count only
 * for a pad in that list. Each pad remembers which way its stick is held, so one push gives one
 * press however many motion events follow.
 */
#include "media/GamepadInput.h"

#include <cstdio>

GamepadInput::~GamepadInput()
{
    closeAll();
}

PadPress GamepadInput::handleEvent(const SDL_Event& e)
{
    switch (e.type) {
    // When a pad is added, which is a device index; in the other events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return PadPress::None;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return PadPress::None;
    case SDL_CONTROLLERBUTTONDOWN:
        return find(e.cbutton.which) != nullptr ? buttonPress(e.cbutton.button) : PadPress::None;
    case SDL_CONTROLLERAXISMOTION: return stickMoved(e.caxis);
    default: return PadPress::None;
    }
}

void GamepadInput::open(int deviceIndex)
{
    // SDL announces pads present at start-up too, and one pad must not be opened twice.
    if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        printf("Could not open game controller! SDL Error: %s\n", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    mPads.push_back(Pad{controller, id, 0});
}

void GamepadInput::close(SDL_JoystickID id)
{
    for (auto it = mPads.begin(); it != mPads.end(); ++it) {
        if (it->id != id) continue;
        SDL_GameControllerClose(it->controller);
        // Erasing invalidates the iterator, so the loop has to end here.
        mPads.erase(it);
        return;
    }
}

void GamepadInput::closeAll()
{
    for (const Pad& pad : mPads) SDL_GameControllerClose(pad.controller);
    // With the list empty, a later call, such as the destructor's, closes nothing twice.
    mPads.clear();
}

// The pointer leads into mPads, so it holds only until a pad is added or removed.
GamepadInput::Pad* GamepadInput::find(SDL_JoystickID id)
{
    for (Pad& pad : mPads)
        if (pad.id == id) return &pad;
    return nullptr;
}

PadPress GamepadInput::stickMoved(const SDL_ControllerAxisEvent& e)
{
    Pad* pad = find(e.which);
    if (pad == nullptr || e.axis != SDL_CONTROLLER_AXIS_LEFTY) return PadPress::None;
    // Up is negative on every pad SDL maps.
    const int held = e.value <= -STICK_PUSH ? -1 : (e.value >= STICK_PUSH ? 1 : 0);
    // Between the two thresholds the held direction stays: -17000, -12000, -17000 gives one Up,
    // but with -5000 in the middle it gives two.
    if (held == 0) {
        if (e.value > -STICK_RELEASE && e.value < STICK_RELEASE) pad->stickHeld = 0;
        return PadPress::None;
    }
    // A swing straight from up to down passes this check and gives Down without a stop at the
    // centre.
    if (held == pad->stickHeld) return PadPress::None;
    pad->stickHeld = held;
    return held < 0 ? PadPress::Up : PadPress::Down;
}

PadPress GamepadInput::buttonPress(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadPress::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadPress::Down;
    case SDL_CONTROLLER_BUTTON_A: return PadPress::South;
    case SDL_CONTROLLER_BUTTON_B: return PadPress::East;
    case SDL_CONTROLLER_BUTTON_X: return PadPress::West;
    case SDL_CONTROLLER_BUTTON_BACK: return PadPress::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadPress::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadPress::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadPress::RightShoulder;
    default: return PadPress::None;
    }
}
