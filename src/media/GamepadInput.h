#pragma once
// Every pad SDL knows, opened as it comes and closed as it goes, read as the few presses the game knows.
#include <SDL.h>

#include <vector>

// What a pad did, named after the pad, not after the key it stands for on a given screen.
enum class PadPress {
    None,
    Up,
    Down,
    South,
    East,
    West,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
};

class GamepadInput {
public:
    GamepadInput() = default;
    ~GamepadInput();

    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Opens or closes a pad on its device events; the press any other pad event means, else None.
    PadPress handleEvent(const SDL_Event& e);

    size_t padCount() const { return mPads.size(); }
    // Closes every pad; safe to call twice.
    void closeAll();

    // Half-way out counts as a push; back inside a quarter ends it, so drift never pushes twice.
    static constexpr Sint16 STICK_PUSH = 16384;
    static constexpr Sint16 STICK_RELEASE = 8192;

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        // -1 while the stick is held up, 1 while held down, 0 near the centre.
        int stickHeld;
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);
    PadPress stickMoved(const SDL_ControllerAxisEvent& e);
    static PadPress buttonPress(Uint8 button);

    std::vector<Pad> mPads;
};
