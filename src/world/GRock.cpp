/*
 * Slides a rock along its lane each update, crashes a low rider who meets it, and retires it once
 * past x = 0. Contact is judged at the position just slid to, so the slide comes first.
 */
#include "world/GRock.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

GRock::GRock() : mAlive(false), mLane(0), mPos(), mScreenPos(), mTexture(nullptr), mPlayer(nullptr) {}

bool GRock::init(UTexture* texture, GPlayer* player, const Uint8& lane)
{
    return placeInLane(*this, texture, player, lane);
}

void GRock::update(double dt)
{
    if (!mAlive) return;
    slide(*this, dt);

    // A height of exactly 10 clears; without a picture the contact width is zero and nothing is
    // hit.
    if (mPlayer != nullptr && mPlayer->getPos().z < CLEAR_HEIGHT && meetsInLane(*mPlayer, mPos, mTexture)) {
        mPlayer->crash();
    }

    if (mPos.x < 0.0) mAlive = false;
}

void GRock::render(const Vec3& windowSize)
{
    if (!mAlive || mTexture == nullptr) return;
    // The rock stands on its point.
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const double s = mTexture->getWindowScale();
    mTexture->render(static_cast<int>(p.x - mTexture->getWidth() * s / 2),
                     static_cast<int>(p.y - mTexture->getHeight() * s));
}

void GRock::free()
{
    mTexture = nullptr;
    mPlayer = nullptr;
}
