// The screens, the input routing between them, the window size choice and the return to the menu.
#include "game/UGame.h"

#include "app/Constants.h"
#include "media/OwnedList.h"
#include "media/PictureFitter.h"

namespace {

// Window widths of Small, Medium and Large; the scale is the width over the canvas width.
const double SIZE_WIDTHS[] = {700.0, 1100.0, 1500.0};

bool isKeyDown(const SDL_Event& e, SDL_Keycode key)
{
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == key;
}

// Keys 1, 2 and 3 pick Small, Medium and Large; -1 for any other event.
int sizeKeyChoice(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN) return -1;
    switch (e.key.keysym.sym) {
    case SDLK_1: return Small;
    case SDLK_2: return Medium;
    case SDLK_3: return Large;
    default: return -1;
    }
}

} // namespace

UGame::UGame()
    : mRenderer(nullptr), mWindow(nullptr), mLastSpawnPhase(0), mScale(1.0), mState(Menu), mSizeChoice(Small), mFont(),
      mInputChanged(false), mSaveFileReady(false)
{}

bool UGame::isReady() const
{
    // Everything the screens touch; the name-entry texts are checked where they are drawn.
    return mWindow != nullptr && mAudio != nullptr && mPlayer != nullptr && mBackground != nullptr &&
           mSlope.hasEveryPicture() && mSoundIconTexture != nullptr && mSound != nullptr && mPlayButton != nullptr &&
           mPlayAgainButton != nullptr && mSettingsButton != nullptr && mSmallSizeButton != nullptr &&
           mMediumSizeButton != nullptr && mLargeSizeButton != nullptr;
}

bool UGame::isScreenMoving() const
{
    return screenOf(mState).moves;
}

bool UGame::hidesWindow() const
{
    // Fullscreen, the layout is letterboxed: the clear draws the bars.
    if (!isReady() || mFullscreen.isOn()) return false;
    switch (screenOf(mState).backdrop) {
    case Backdrop::Menu: return mBackground->menuHidesWindow(windowSize());
    case Backdrop::Run: return mBackground->hidesWindow(windowSize());
    case Backdrop::None: break;
    }
    return false;
}

Vec3 UGame::windowSize() const
{
    return mWindow != nullptr ? mWindow->getSize() : Vec3();
}

bool UGame::handleEvent(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) return true;
    if (!isReady()) return false;
    // Some renderers drop what was drawn into textures; the composed layers are made again.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) mBackground->invalidateLayers();
    if (handleDeviceInput(e)) return false;

    // The settings button answers on every screen, and the screen it leads to handles the same event.
    mSettingsButton->handleEvent(e, windowSize());
    const bool settingsClicked = mSettingsButton->wasClicked();
    if (settingsClicked || isKeyDown(e, SDLK_ESCAPE)) toggleSettings();

    // By the screen as it is now, so the event that opened or closed the overlay is handled by the new one.
    const Screen screen = screenOf(mState);
    if (screen.handle != nullptr) (this->*screen.handle)(e);
    return false;
}

void UGame::toggleSettings()
{
    mState = screenOf(mState).settingsToggle;
}

bool UGame::isSettingsState(GameState state)
{
    return screenOf(state).under != state;
}

void UGame::handleMenu(const SDL_Event& e)
{
    mPlayButton->handleEvent(e, windowSize());
    // The icon is not drawn here, but it still answers where it was last drawn.
    mSound->handleEvent(e);

    if (mPlayButton->wasClicked()) startRun();
    if (isKeyDown(e, SDLK_RETURN)) startRun();

    // Repeats resize too, but only a first press (handleRiderKeys) records the choice and centres.
    const int choice = sizeKeyChoice(e);
    if (choice >= 0) resizeWindow(scaleOf(static_cast<SizeChoice>(choice)));
    handleRiderKeys(e);
}

void UGame::handlePlayAgain(const SDL_Event& e)
{
    mPlayAgainButton->handleEvent(e, windowSize());
    if (mPlayAgainButton->wasClicked()) reset();
}

void UGame::startRun()
{
    mState = Playing;
    mSound->setMode(0);
    mSound->playGameMusic();
}

void UGame::handleSettings(const SDL_Event& e)
{
    const Vec3 size = windowSize();
    mSound->handleEvent(e);
    mSmallSizeButton->handleEvent(e, size);
    mMediumSizeButton->handleEvent(e, size);
    mLargeSizeButton->handleEvent(e, size);
    checkSizeButtons();
}

void UGame::handleRiderKeys(const SDL_Event& e)
{
    const int choice = sizeKeyChoice(e);
    if (choice >= 0 && e.key.repeat == 0) setWindowSize(static_cast<SizeChoice>(choice));
    mPlayer->handleEvent(e);
}

void UGame::handleNameEntry(const SDL_Event& e)
{
    if (isKeyDown(e, SDLK_BACKSPACE)) {
        if (!mNameInput.empty()) {
            mNameInput.pop_back();
            mInputChanged = true;
        }
    } else if (isKeyDown(e, SDLK_RETURN)) {
        commitNameEntry();
    } else if (e.type == SDL_TEXTINPUT && mNameInput.size() < NAME_LENGTH) {
        char c = e.text.text[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        mNameInput += c;
        mInputChanged = true;
    }
}

void UGame::commitNameEntry()
{
    while (mNameInput.size() < NAME_LENGTH) mNameInput += ' ';
    mPlayer->setHighScoreName(mNameInput);
    mNameInput.clear();
    mState = GameOver;
}

void UGame::checkSizeButtons()
{
    if (mSmallSizeButton == nullptr || mMediumSizeButton == nullptr || mLargeSizeButton == nullptr) return;
    // All three latches are cleared before any resize, so no press is left over for a later frame.
    const bool small = mSmallSizeButton->wasClicked();
    const bool medium = mMediumSizeButton->wasClicked();
    const bool large = mLargeSizeButton->wasClicked();
    if (small) setWindowSize(Small);
    if (medium) setWindowSize(Medium);
    if (large) setWindowSize(Large);
}

void UGame::setWindowSize(SizeChoice choice)
{
    mSizeChoice = choice;
    if (!isSizeChoiceValue(choice) || mWindow == nullptr) return;
    resizeWindow(scaleOf(choice));
    mWindow->center();
}

double UGame::scaleOf(SizeChoice choice)
{
    return SIZE_WIDTHS[choice] / BASE_SIZE.x;
}

void UGame::resizeWindow(double scale)
{
    // The pictures are fitted before the window takes its new size: fitting takes a moment, in which the
    // window keeps its last picture instead of showing an area nothing was drawn in yet.
    applyScale(mWindow->isFullscreen() ? 1.0 : scale);
    mWindow->setScale(scale);
}

void UGame::applyScale(double scale)
{
    mScale = scale;
    UTexture* const textures1[] = {mInputHeaderTexture.get(), mInputTextTexture.get()};
    UButton* const buttons1[] = {mPlayAgainButton.get(), mSettingsButton.get()};
    UButton* const sizeButtons[] = {mMediumSizeButton.get(), mSmallSizeButton.get(), mLargeSizeButton.get()};

    // Every pointer may be missing after a failed load, so each is checked.
    for (UTexture* t : textures1)
        if (t != nullptr) t->setWindowScale(scale);
    for (UButton* b : buttons1)
        if (b != nullptr) b->setWindowScale(scale);
    mSlope.scalePictures(ScaleStep::AfterMenuButtons, scale);
    for (UButton* b : sizeButtons)
        if (b != nullptr) b->setWindowScale(scale);
    mSlope.scalePictures(ScaleStep::AfterSizeButtons, scale);
    if (mSoundIconTexture != nullptr) mSoundIconTexture->setWindowScale(scale);
    if (mBackground != nullptr) mBackground->setWindowScale(scale);
    if (mPlayButton != nullptr) mPlayButton->setWindowScale(scale);
    if (mPlayer != nullptr) mPlayer->setWindowScale(scale);
    // Fitted now, all at once, rather than one by one in the middle of the next frame.
    if (!mFittingDeferred) fitPictures();
}

void UGame::fitPictures()
{
    mLaterFit.reset();
    PictureFitter::fitAll(scaledPictures());
}

void UGame::fitPicturesLater()
{
    mLaterFit = std::make_unique<LaterFit>(scaledPictures());
}

bool UGame::uploadFittedPictures()
{
    if (mLaterFit == nullptr) return true;
    if (!mLaterFit->uploadReady()) return false;
    mLaterFit.reset();
    return true;
}

void UGame::dropWaitingPixels()
{
    PictureFitter::dropWaiting(scaledPictures());
}

std::vector<UTexture*> UGame::scaledPictures() const
{
    const auto textureOf = [](const std::unique_ptr<UButton>& button) {
        return button != nullptr ? button->getTexture() : nullptr;
    };
    std::vector<UTexture*> all{mInputHeaderTexture.get(), mInputTextTexture.get(), textureOf(mPlayAgainButton),
                               textureOf(mSettingsButton)};
    const auto append = [&all](const std::vector<UTexture*>& more) { all.insert(all.end(), more.begin(), more.end()); };
    append(mSlope.scaledPictures(ScaleStep::AfterMenuButtons));
    append({textureOf(mMediumSizeButton), textureOf(mSmallSizeButton), textureOf(mLargeSizeButton)});
    append(mSlope.scaledPictures(ScaleStep::AfterSizeButtons));
    all.push_back(mSoundIconTexture.get());
    if (mBackground != nullptr) append(mBackground->pictures());
    all.push_back(textureOf(mPlayButton));
    if (mPlayer != nullptr) append(mPlayer->pictures());
    return all;
}

void UGame::reset()
{
    if (!isReady()) return;
    mPlayer->reset();
    mState = Menu;
    mSound->setMode(0);
    mSound->playMenuMusic();
    mSlope.clear();
}
