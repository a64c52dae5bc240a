// Input beyond the keyboard and mouse: pads, the fullscreen keys, and a window that loses the player.
#include "game/UGame.h"

namespace {

// The window no longer has the player's eyes or keys: another window took the focus, or it was minimised.
bool losesPlayer(const SDL_Event& e)
{
    if (e.type != SDL_WINDOWEVENT) return false;
    const Uint8 what = e.window.event;
    return what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN;
}

} // namespace

bool UGame::handleDeviceInput(const SDL_Event& e)
{
    const PadPress press = mPads.handleEvent(e);
    if (press != PadPress::None) {
        handlePadPress(press);
        return true;
    }
    if (mFullscreen.handleEvent(e)) {
        applyScale(mWindow->getScale());
        return true;
    }
    // A run waits in the overlay, as after Escape; every other screen is left as it is.
    if (losesPlayer(e) && mState == Playing) toggleSettings();
    return false;
}

void UGame::restoreFullscreen()
{
    mFullscreen.attach(mWindow);
    mFullscreen.restore();
    applyScale(mWindow->getScale());
}

void UGame::handlePadPress(PadPress press)
{
    if (!isReady()) return;
    if (mState == NameEntry) {
        handlePadInNameEntry(press);
        return;
    }
    if (mState == GameOver && press == PadPress::Start) {
        // The play-again click, so a pad alone can play on; Return keeps its meaning, none, on this screen.
        mPlayAgainButton->press();
        if (mPlayAgainButton->wasClicked()) reset();
        return;
    }
    if (handlePadInSettings(press)) return;

    switch (press) {
    case PadPress::Up: sendKey(SDLK_UP); break;
    case PadPress::Down: sendKey(SDLK_DOWN); break;
    case PadPress::South: sendKey(SDLK_SPACE); break;
    case PadPress::Start: sendKey(SDLK_RETURN); break;
    case PadPress::East:
    case PadPress::Back: sendKey(SDLK_ESCAPE); break;
    default: break;
    }
}

bool UGame::handlePadInSettings(PadPress press)
{
    if (!isSettingsState(mState)) return false;
    switch (press) {
    case PadPress::LeftShoulder: stepWindowSize(-1); return true;
    case PadPress::RightShoulder: stepWindowSize(1); return true;
    case PadPress::West: mSound->press(); return true;
    default: return false;
    }
}

void UGame::handlePadInNameEntry(PadPress press)
{
    switch (press) {
    case PadPress::South: {
        SDL_Event letter{};
        letter.type = SDL_TEXTINPUT;
        SDL_strlcpy(letter.text.text, "A", sizeof(letter.text.text));
        handleEvent(letter);
        break;
    }
    case PadPress::Up: turnLastLetter(1); break;
    case PadPress::Down: turnLastLetter(-1); break;
    case PadPress::East: sendKey(SDLK_BACKSPACE); break;
    case PadPress::Start: sendKey(SDLK_RETURN); break;
    case PadPress::Back: sendKey(SDLK_ESCAPE); break;
    default: break;
    }
}

void UGame::sendKey(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    handleEvent(e);
}

void UGame::stepWindowSize(int step)
{
    // The size buttons' own click, so the overlay answers exactly as it does to the mouse; no wrap at the ends.
    UButton* const buttons[] = {mSmallSizeButton.get(), mMediumSizeButton.get(), mLargeSizeButton.get()};
    const int target = static_cast<int>(mSizeChoice) + step;
    if (target < Small || target > Large) return;
    buttons[target]->press();
    checkSizeButtons();
}

void UGame::turnLastLetter(int step)
{
    if (mNameInput.empty()) return;
    char& last = mNameInput.back();
    if (last >= 'A' && last <= 'Z') {
        last = static_cast<char>('A' + (last - 'A' + step + 26) % 26);
    } else {
        // A typed digit or sign joins the alphabet at the end it was turned towards.
        last = step > 0 ? 'A' : 'Z';
    }
    mInputChanged = true;
}
