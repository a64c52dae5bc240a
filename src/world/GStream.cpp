#include "world/GStream.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

// Streams run across the slope, between the middle and bottom lanes' spawn points.
const Vec3 STREAM_START(2100.0, 974.0, 0.0);

namespace {

// The dangerous width of the water, before the picture's own scale and the window's.
const double STREAM_WIDTH = 171.0;
const int CELL_W = 580;
const int CELL_H = 504;
const int FRAME_COUNT = 3;
const Uint32 ANIM_STEP_MS = 300;
// Kept until the whole wide picture has slid out of sight.
const double RETIRE_X = -305.0;

} // namespace

GStream::GStream()
    : mAlive(false), mPos(), mScreenPos(), mTexture(nullptr), mPlayer(nullptr), mWidth(0.0), mFrame(0), mClips(),
      mAnimTimer(), mLastTick(0)
{}

bool GStream::init(UTexture* texture, GPlayer* player)
{
    mTexture = texture;
    mPlayer = player;
    mWidth = STREAM_WIDTH;
    mAlive = true;
    mPos = STREAM_START;
    mScreenPos = project(mPos);
    if (mTexture != nullptr) describeSheet(*mTexture);
    for (int i = 0; i < FRAME_COUNT; ++i) {
        mClips[i] = SDL_Rect{static_cast<int>(i * static_cast<double>(CELL_W)), 0, CELL_W, CELL_H};
    }
    mAnimTimer.start();
    return mTexture != nullptr && mPlayer != nullptr;
}

void GStream::describeSheet(UTexture& sheet)
{
    sheet.setCellSize(CELL_W, CELL_H);
}

void GStream::update(double dt)
{
    if (!mAlive) return;

    const Uint32 r = mAnimTimer.getTicks() % ANIM_STEP_MS;
    if (r < mLastTick) mFrame = (mFrame + 1) % FRAME_COUNT;
    mLastTick = r;

    slide(*this, dt);

    // Any lane: only a rider off the snow (jumping, grinding, on a ramp) gets across.
    if (mPlayer != nullptr && mTexture != nullptr) {
        const Vec3 rider = mPlayer->getPos();
        if (rider.z == 0.0 && !mPlayer->isCrashed() && strictlyInside(rider.x, mPos.x, halfSpan())) {
            mPlayer->crash();
        }
    }

    if (mPos.x < RETIRE_X) mAlive = false;
}

double GStream::halfSpan() const
{
    if (mTexture == nullptr) return 0.0;
    return mWidth * mTexture->getScale() * mTexture->getWindowScale() / 2;
}

void GStream::render(const Vec3& windowSize)
{
    if (!mAlive || mTexture == nullptr || mFrame >= static_cast<unsigned int>(FRAME_COUNT)) return;
    // The current cell is centred on the stream's point.
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const double size = mTexture->getScale() * mTexture->getWindowScale();
    mTexture->render(static_cast<int>(p.x - CELL_W * size / 2), static_cast<int>(p.y - CELL_H * size / 2),
                     &mClips[mFrame]);
}

void GStream::free()
{
    mTexture = nullptr;
    mPlayer = nullptr;
}
