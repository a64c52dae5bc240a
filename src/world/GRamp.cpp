/*
 * Slides a ramp along its lane each update, compares the rider with its new position, and retires
 * it once it passes x = 0. During contact the rider's height follows the incline; mRiding
 * remembers contact between updates, so the player's on-feature flag is switched only when contact
 * begins or ends.
 */
#include "world/GRamp.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

GRamp::GRamp() : mAlive(false), mLane(0), mRiding(false), mPos(), mScreenPos(), mTexture(nullptr), mPlayer(nullptr) {}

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

double GRamp::length() const
{
    if (mTexture == nullptr) return 0.0;
    return (mTexture->getWidth() - 2) * mTexture->getWindowScale();
}

void GRamp::checkPlayer()
{
    if (mPlayer == nullptr || mTexture == nullptr) return;
    const double incline = length();
    const Vec3 rider = mPlayer->getPos();
    const bool contact = !mPlayer->isJumping() && !mPlayer->isRampJumping() && sameLane(rider, mPos) &&
                         strictlyInside(rider.x, mPos.x, incline);

    if (!contact) {
        // Either kind of jump also ends contact, so the first check after take-off releases the
        // flag.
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
    const double start = mPos.x - incline / 2;
    // With an incline of 200, the ramp at 1000 and the rider at 1050, start is 900, the fraction
    // 0.75 and the height 22. A zero incline never gets here, as contact is then empty.
    const double fraction = (rider.x - start) / incline;
    mPlayer->setHeight(static_cast<int>(TOP_HEIGHT * fraction));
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
