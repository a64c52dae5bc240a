// Placeholder frame contract until the real game object lands; not the game.
#include "UGame.h"

UGame::UGame()
    : mRenderer(nullptr), mWindow(nullptr), mLastSpawnPhase(0), mAudio(nullptr), mPlayer(nullptr),
      mBackground(nullptr), mRockTexture(nullptr), mTreeTexture(nullptr), mStreamTexture(nullptr),
      mRampTexture(nullptr), mRailTexture(nullptr), mSoundIconTexture(nullptr), mSound(nullptr),
      mPlayButton(nullptr), mPlayAgainButton(nullptr), mSettingsButton(nullptr), mSmallSizeButton(nullptr),
      mMediumSizeButton(nullptr), mLargeSizeButton(nullptr), mScale(1.0), mState(Menu), mSizeChoice(Small),
      mFont(nullptr), mInputTextTexture(nullptr), mInputHeaderTexture(nullptr), mInputChanged(false)
{
}

bool UGame::load(SDL_Renderer* renderer, UWindow* window)
{
    mRenderer = renderer;
    mWindow = window;
    return mRenderer != nullptr && mWindow != nullptr;
}

bool UGame::handleEvent(const SDL_Event& e)
{
    return e.type == SDL_QUIT;
}

void UGame::update(double dt)
{
    (void)dt;
}

void UGame::render() {}

void UGame::close() {}
