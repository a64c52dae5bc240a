#include "media/UButton.h"

#include <cstdio>

#include "app/Constants.h"
#include "media/PointerPosition.h"

namespace {

// The two frames of a size button lie side by side.
const int FRAME_W = 200;
const int FRAME_H = 90;

} // namespace

UButton::UButton() : mPosition(), mFrames{}, mTexture(), mAudio(nullptr), mClicked(false) {}

UButton::~UButton()
{
    free();
}

bool UButton::load(SDL_Renderer* renderer, const std::string& path, double scale, UAudio* audio, const Vec3& center)
{
    bool success = true;
    free();
    mTexture = std::make_unique<UTexture>();
    mTexture->setRenderer(renderer);
    if (!mTexture->loadFromFile(path)) {
        printf("Failed to load button texture!\n");
        success = false;
    } else {
        // A picture exactly two frames wide is a sheet: each frame is shrunk on its own.
        if (mTexture->getWidth() == 2 * FRAME_W && mTexture->getHeight() == FRAME_H) {
            mTexture->setCellSize(FRAME_W, FRAME_H);
        }
        mTexture->setScale(scale);
        // Centred by the whole picture after its scale, also for a two-frame sheet.
        mPosition = Vec3(center.x - mTexture->getWidth() / 2.0, center.y - mTexture->getHeight() / 2.0, 0.0);
        mAudio = audio;
        mFrames[0] = SDL_Rect{0, 0, FRAME_W, FRAME_H};
        mFrames[1] = SDL_Rect{FRAME_W, 0, FRAME_W, FRAME_H};
    }
    return success && mAudio != nullptr;
}

void UButton::handleEvent(const SDL_Event& e, const Vec3& windowSize)
{
    if (e.type != SDL_MOUSEBUTTONDOWN) return;
    if (mTexture == nullptr) return;

    int mosX = 0;
    int mosY = 0;
    pointerPosition(e, mosX, mosY);

    // The left edge keeps its fraction while the top edge is truncated, so the two sides round differently.
    const Vec3 corner = canvasToWindow(mPosition, windowSize);
    const double left = corner.x;
    const int top = static_cast<int>(corner.y);
    const double right = left + mTexture->getWidth() * mTexture->getWindowScale();
    const double bottom = top + mTexture->getHeight() * mTexture->getWindowScale();
    if (left > mosX || mosX > right || mosY < top || mosY > bottom) return;
    press();
}

void UButton::press()
{
    if (mTexture == nullptr) return;
    if (mAudio != nullptr) mAudio->playButtonSound();
    mClicked = true;
}

bool UButton::wasClicked()
{
    if (!mClicked) return false;
    mClicked = false;
    return true;
}

void UButton::render(const Vec3& windowSize)
{
    if (mTexture == nullptr) return;
    const Vec3 corner = canvasToWindow(mPosition, windowSize);
    mTexture->render(static_cast<int>(corner.x), static_cast<int>(corner.y));
}

void UButton::renderFrame(const Vec3& windowSize, bool selected)
{
    if (mTexture == nullptr) return;
    const Vec3 corner = canvasToWindow(mPosition, windowSize);
    mTexture->render(static_cast<int>(corner.x), static_cast<int>(corner.y), &mFrames[selected ? 0 : 1]);
}

void UButton::setWindowScale(double scale)
{
    if (mTexture != nullptr) mTexture->setWindowScale(scale);
}

void UButton::free()
{
    mAudio = nullptr;
    mTexture.reset();
}
