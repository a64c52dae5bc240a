#include "GRamp.h"

#include "Constants.h"
#include "Projection.h"
#include "SlopeContact.h"

namespace {

// The ramp's lip is 30 units above the snow.
const double RAMP_HEIGHT = 30.0;

// The incline's length in world units follows the picture at the current window size.
double rampLength(const UTexture* texture)
{
    if (texture == nullptr) return 0.0;
    return (texture->getWidth() - 2) * texture->getWindowScale();
}

} // namespace

GRamp::GRamp()
    : mAlive(false), mLane(0), mRiding(false), mPos(), mScreenPos(), mTexture(nullptr), mPlayer(nullptr)
{
}

bool GRamp::init(UTexture* texture, GPlayer* player, const Uint8& lane)
{
    return placeInLane(*this, texture, player, lane);
}

void GRamp::update(double dt)
{
    if (!mAlive) return;
    slide(*this, dt);
    checkPlayer();
    if (mPos.x < 0.0) mAlive = false;
}

void GRamp::checkPlayer()
{
    if (mPlayer == nullptr || mTexture == nullptr) return;
    const double length = rampLength(mTexture);
    const Vec3 rider = mPlayer->getPos();
    const bool contact = !mPlayer->isJumping() && !mPlayer->isRampJumping() && sameLane(rider, mPos) &&
                         strictlyInside(rider.x, mPos.x, length);

    if (!contact) {
        if (mRiding) {
            mRiding = false;
            mPlayer->setOnFeature(false, FEATURE_RAMP);
        }
        return;
    }

    if (!mRiding) {
        mRiding = true;
        mPlayer->setOnFeature(true, FEATURE_RAMP);
    }
    // Contact spans twice the incline, so the heights run from just above -15 to just under 45.
    const double start = mPos.x - length / 2;
    const double fraction = (rider.x - start) / length;
    mPlayer->setHeight(static_cast<int>(RAMP_HEIGHT * fraction));
}

void GRamp::render(const Vec3& windowSize)
{
    if (!mAlive || mTexture == nullptr) return;
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const double s = mTexture->getWindowScale();
    mTexture->render(static_cast<int>(p.x - mTexture->getWidth() * s / 2),
                     static_cast<int>(p.y - mTexture->getHeight() * s / 2));
}

void GRamp::free()
{
    mTexture = nullptr;
    mPlayer = nullptr;
}
