#include "world/GRail.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

namespace {

// Grinding pays this much at once and again each time more than GRIND_PAY_INTERVAL has gone by.
const int GRIND_POINTS = 4;
const double GRIND_PAY_INTERVAL = 0.1;
// The picture is drawn a little above the rail's point so the rider's board meets its bar.
const double DRAW_RAISE = 14.0;

// What the rail knows about the rider in one frame.
struct RailContact {
    bool grinding;
    bool armed;
    bool over;
    double z;
    bool plainJumping;
};

// A rail stopped under a crashed rider would otherwise pay for ever after the run has ended.
void payGrind(GRail& rail)
{
    if (!rail.mPlayer->isCrashed()) rail.mPlayer->addPoints(GRIND_POINTS);
}

void hitRail(GRail& rail, double)
{
    rail.mPlayer->crash();
}

void arm(GRail& rail, double)
{
    rail.mArmed = true;
}

void disarm(GRail& rail, double)
{
    rail.mArmed = false;
}

void startGrind(GRail& rail, double)
{
    // Catching the rider ends any jump in the air, without its landing points.
    rail.mPlayer->setOnFeature(true, FEATURE_RAIL);
    rail.mPlayer->setJumping(false);
    rail.mPlayer->setRampJumping(false);
    rail.mGrindTime = 0.0;
    payGrind(rail);
    rail.mArmed = false;
    rail.mGrinding = true;
}

void grind(GRail& rail, double dt)
{
    rail.mGrindTime += dt;
    rail.mPlayer->setHeight(static_cast<int>(GRail::GRIND_HEIGHT));
    if (rail.mGrindTime > GRIND_PAY_INTERVAL) {
        // The surplus is dropped: at 16 ms a frame a payment comes every seventh frame.
        rail.mGrindTime = 0.0;
        payGrind(rail);
    }
}

void release(GRail& rail, double)
{
    rail.mGrinding = false;
    rail.mPlayer->setOnFeature(false, FEATURE_RAIL);
}

struct RailCase {
    bool (*applies)(const RailContact& c);
    void (*act)(GRail& rail, double dt);
};

// First match wins. A height of exactly 6 matches none of the first, second and fourth cases.
const RailCase RAIL_CASES[] = {
    {[](const RailContact& c) { return !c.grinding && !c.armed && c.over && c.z < GRail::GRIND_HEIGHT; }, hitRail},
    {[](const RailContact& c) { return !c.grinding && !c.armed && c.over && c.z > GRail::GRIND_HEIGHT; }, arm},
    {[](const RailContact& c) { return !c.grinding && c.armed && !c.over; }, disarm},
    {[](const RailContact& c) { return !c.grinding && c.armed && c.over && c.z < GRail::GRIND_HEIGHT; }, startGrind},
    {[](const RailContact& c) { return c.grinding && c.over && !c.plainJumping; }, grind},
    {[](const RailContact& c) { return c.grinding && c.over && c.plainJumping; }, release},
    {[](const RailContact& c) { return c.grinding && !c.over; }, release},
};

} // namespace

GRail::GRail()
    : mAlive(false), mLane(0), mGrinding(false), mArmed(false), mGrindTime(0.0), mPos(), mScreenPos(),
      mTexture(nullptr), mPlayer(nullptr)
{}

bool GRail::init(UTexture* texture, GPlayer* player, const Uint8& lane)
{
    return placeInLane(*this, texture, player, lane);
}

void GRail::update(double dt)
{
    if (!mAlive) return;
    slide(*this, dt);
    checkPlayer(dt);
    // A rail is long: it stays until it has slid wholly out of sight behind the rider.
    if (mPos.x < -300.0) mAlive = false;
}

bool GRail::isPlayerOver() const
{
    if (mPlayer == nullptr) return false;
    // Measured on the picture alone; the window size does not widen the rail.
    const Vec3 rider = mPlayer->getPos();
    return sameLane(rider, mPos) && strictlyInside(rider.x, mPos.x, halfPictureWidth(mTexture));
}

void GRail::checkPlayer(double dt)
{
    if (mPlayer == nullptr) return;
    const RailContact contact{mGrinding, mArmed, isPlayerOver(), mPlayer->getPos().z, mPlayer->isJumping()};
    for (const RailCase& railCase : RAIL_CASES) {
        if (railCase.applies(contact)) {
            railCase.act(*this, dt);
            return;
        }
    }
}

void GRail::render(const Vec3& windowSize)
{
    if (!mAlive || mTexture == nullptr) return;
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const Vec3 raised = canvasToWindow(Vec3(mScreenPos.x, mScreenPos.y - DRAW_RAISE, 0.0), windowSize);
    const double s = mTexture->getWindowScale();
    mTexture->render(static_cast<int>(p.x - mTexture->getWidth() * s / 2),
                     static_cast<int>(raised.y - mTexture->getHeight() * s / 2));
}

void GRail::free()
{
    mTexture = nullptr;
    mPlayer = nullptr;
}
