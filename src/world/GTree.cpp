#include "world/GTree.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

GTree::GTree() : mAlive(false), mLane(0), mPos(), mScreenPos(), mTexture(nullptr), mPlayer(nullptr), mLift(0.0) {}

bool GTree::init(UTexture* texture, GPlayer* player, const Uint8& lane)
{
    const bool ready = placeInLane(*this, texture, player, lane);
    // The trunk's foot is drawn a twenty-fifth of the picture above the point, so the tree stands in the snow.
    if (mTexture != nullptr) mLift = mTexture->getHeight() / 25.0;
    return ready;
}

void GTree::update(double dt)
{
    if (!mAlive) return;
    slide(*this, dt);

    // No height clears a tree: only a lane change gets past it.
    if (mPlayer != nullptr && meetsInLane(*mPlayer, mPos, mTexture)) mPlayer->crash();

    if (mPos.x < 0.0) mAlive = false;
}

void GTree::render(const Vec3& windowSize)
{
    if (!mAlive || mTexture == nullptr) return;
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const double s = mTexture->getWindowScale();
    mTexture->render(static_cast<int>(p.x - mTexture->getWidth() * s / 2),
                     static_cast<int>(p.y - (mTexture->getHeight() * s + mLift * s)));
}

void GTree::free()
{
    mTexture = nullptr;
    mPlayer = nullptr;
}
