#include "ui/TrickTexture.h"

#include <cstdio>
#include <cstdlib>

#include "app/Constants.h"
#include "world/Projection.h"

namespace {

const double LIFETIME = 1.8;
// Gravity of both arcs is -400 units/s², written as the -200 of -a·t²/2.
const double HALF_GRAVITY = -200.0;
// Below this height the first arc bounces, and the second arc comes to rest on it.
const double REST_HEIGHT = -5.0;
const double BOUNCE_SPEED = 100.0;

} // namespace

TrickTexture::TrickTexture()
    : mAlive(false), mText(nullptr), mVelocity(), mBounced(false), mAge(0.0), mBounceTime(0.0), mScreenPos(),
      mWorldPos()
{}

TrickTexture::~TrickTexture()
{
    free();
}

bool TrickTexture::load(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, const Vec3& worldPoint)
{
    // A second launch must not leak the first text.
    free();

    mAlive = true;
    bool success = true;

    mText = std::make_unique<UTexture>();
    mText->setRenderer(renderer);
    mText->setFont(font);
    if (mText->loadFromRenderedText(text, TEXT_COLOR)) {
        mText->setBlendMode(SDL_BLENDMODE_BLEND);
        mText->setAlpha(255);
    } else {
        printf("Failed to load TrickTexture text!\n");
        success = false;
    }

    mWorldPos = worldPoint;
    mScreenPos = project(mWorldPos);
    mAge = 0.0;
    // A relaunched announcement starts on its first arc again.
    mBounced = false;
    mBounceTime = 0.0;

    // The order of these three draws is part of the behaviour: drift x, drift y, launch speed.
    const int driftX = rand() % 3 - 1;
    const int driftY = rand() % 3 - 1;
    const int launchSpeed = rand() % 50 + 50;
    mVelocity = Vec3(driftX, driftY, launchSpeed);

    return success;
}

void TrickTexture::update(double dt)
{
    if (!(mAge < LIFETIME)) {
        mAlive = false;
        return;
    }

    // The fade uses the age before this update, so the first update still shows full opacity.
    if (mText != nullptr) {
        const int alpha = static_cast<int>(255.0 * (1.0 - mAge / LIFETIME));
        mText->setAlpha(static_cast<Uint8>(alpha));
    }

    mAge += dt;

    if (!mBounced && mWorldPos.z < REST_HEIGHT) {
        mBounced = true;
        mWorldPos.z = -4.0;
        mVelocity.z = BOUNCE_SPEED;
    }

    // The sideways drift is per update, not per second.
    mWorldPos.x += mVelocity.x;
    mWorldPos.y += mVelocity.y;

    if (mBounced) {
        mBounceTime += dt;
        if (mWorldPos.z <= REST_HEIGHT) {
            mWorldPos.z = REST_HEIGHT;
        } else {
            const double t = mBounceTime;
            mWorldPos.z = HALF_GRAVITY * t * t + mVelocity.z * t + REST_HEIGHT;
        }
    } else {
        const double a = mAge;
        mWorldPos.z = HALF_GRAVITY * a * a + mVelocity.z * a;
    }

    mScreenPos = project(mWorldPos);
}

void TrickTexture::render(const Vec3& windowSize)
{
    if (mText == nullptr) return;
    const Vec3 centre = canvasToWindow(mScreenPos, windowSize);
    const double scale = mText->getWindowScale();
    const int x = static_cast<int>(centre.x - mText->getWidth() * scale / 2.0);
    const int y = static_cast<int>(centre.y - mText->getHeight() * scale / 2.0);
    mText->render(x, y);
}

void TrickTexture::free()
{
    mText.reset();
}
