#include "media/USound.h"

#include "media/PointerPosition.h"

USound::USound()
    : mIconHeight(130), mIconWidth(130), mMuted(false), mAudio(nullptr), mIconTexture(nullptr), mFrames{}, mMode(0),
      mX(0), mY(0)
{}

bool USound::init(UTexture* iconTexture, UAudio* audio)
{
    mIconTexture = iconTexture;
    mAudio = audio;
    // Frame 0 (sound on) and frame 1 (muted) lie side by side in the sheet.
    for (int i = 0; i < 2; ++i) {
        mFrames[i] = SDL_Rect{i * mIconWidth, 0, mIconWidth, mIconHeight};
    }
    if (mIconTexture != nullptr) mIconTexture->setCellSize(mIconWidth, mIconHeight);
    return mIconTexture != nullptr && mAudio != nullptr;
}

void USound::handleEvent(const SDL_Event& e)
{
    if (e.type != SDL_MOUSEBUTTONDOWN) return;
    if (mIconTexture == nullptr || mAudio == nullptr) return;

    int mosX = 0;
    int mosY = 0;
    pointerPosition(e, mosX, mosY);

    // Measured with the icon's own scale only: the clickable square does not shrink with the window.
    const double right = mX + mIconWidth * mIconTexture->getScale();
    const double bottom = mY + mIconHeight * mIconTexture->getScale();
    if (mosX < mX || mosX > right || mosY < mY || mosY > bottom) return;
    press();
}

void USound::press()
{
    if (mIconTexture == nullptr || mAudio == nullptr) return;
    if (mMode == 0) {
        // Asked for before the flip, so the click is heard only when switching sound off.
        mAudio->playButtonSound();
        mMuted = !mMuted;
        mAudio->toggleMute();
        mAudio->togglePause();
    } else if (mMode == 1) {
        mMuted = !mMuted;
        mAudio->togglePause();
        mAudio->toggleMute();
    }
}

void USound::render(const Vec3& windowSize)
{
    if (mIconTexture == nullptr) return;
    // Centred on a fixed fraction of the window, using the whole sheet's width rather than one frame's.
    const double halfWidth = mIconTexture->getWidth() * mIconTexture->getWindowScale() / 2;
    const double halfHeight = mIconTexture->getHeight() * mIconTexture->getWindowScale() / 2;
    mX = static_cast<int>(18 * windowSize.x / 32 - halfWidth);
    mY = static_cast<int>(21 * windowSize.y / 32 - halfHeight);
    mIconTexture->render(mX, mY, &mFrames[mMuted ? 1 : 0]);
}

void USound::mute()
{
    if (mAudio != nullptr) {
        mAudio->toggleMute();
        mAudio->togglePause();
    }
    mMuted = true;
}

void USound::setMode(int mode)
{
    mMode = mode;
}

void USound::playMenuMusic()
{
    if (mAudio != nullptr) mAudio->playMenuMusic();
}

void USound::playGameMusic()
{
    if (mAudio != nullptr) mAudio->playGameMusic();
}

void USound::playJumpSound()
{
    if (mAudio != nullptr) mAudio->playJumpSound();
}

void USound::playLandSound()
{
    if (mAudio != nullptr) mAudio->playLandSound();
}

void USound::playButtonSound()
{
    if (mAudio != nullptr) mAudio->playButtonSound();
}

void USound::playCrashSound()
{
    if (mAudio != nullptr) mAudio->playCrashSound();
}

void USound::free()
{
    mAudio = nullptr;
    mIconTexture = nullptr;
}
