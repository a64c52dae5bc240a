#include "world/GPlayer.h"

#include <cstdio>

#include "app/Constants.h"
#include "world/Projection.h"

namespace {

// Heights are closed-form parabolas in the time since the jump or fall began, not integrated
// step by step, so a jump peaks and lands at the same moment whatever the frame rate.
const double GRAVITY = 550.0;
const double PLAIN_LAUNCH = 405.0;
const double RAMP_LAUNCH = 620.0;
// A rider who leaves a ramp falls from its lip, one who leaves a rail from its top.
const double RAMP_FALL_START = 30.0;
const double RAIL_FALL_START = 6.0;

// A lane change covers the 390 units between lanes in a third of a second.
const double LANE_RATE = 3.0;
// After a crash the slope keeps sliding for a third of a second.
const double MOMENTUM_DECAY = 3.0;
const Uint32 ANIM_STEP_MS = 300;

const int CELL = 128;
const double SHEET_SCALE = 0.74;

const int FRAME_STILL = 0;
const int FRAME_AIR = 5;
const int FRAME_LANE_DOWN = 6;
const int FRAME_LANE_UP = 7;
// Riding cells 1-3 map to grinding cells 8-10, the first three of the sheet's bottom row.
const int GRIND_FRAME_OFFSET = 7;
const int FRAME_COUNT = 12;

struct LaneMove {
    int from;
    int to;
};

// By move number; 0 means no change under way. Moves 1 and 3 go down the screen (y grows).
const LaneMove LANE_MOVES[] = {{1, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 1}};
const int LANE_MOVE_COUNT = 5;

// The move that starts from each lane in each direction; 0 where the slope ends.
const int MOVE_DOWN_FROM[3] = {1, 3, 0};
const int MOVE_UP_FROM[3] = {0, 2, 4};

bool movesDown(int move)
{
    return move == 1 || move == 3;
}

} // namespace

GPlayer::GPlayer()
    : mRampJumping(false), mJumping(false), mCrashed(false), mLaneQueued(false), mChangingLane(false),
      mOnFeature(false), mPos(), mScreenPos(), mScore(), mTexture(), mClips(), mFrame(0), mAnimTimer(), mLastTick(0),
      mAirTime(0.0), mLaneTime(0.0), mMomentum(0.0), mLaneMove(0), mLane(0), mQueuedUp(false),
      mFeatureKind(FEATURE_RAIL), mSound(nullptr), mJumpBase(0.0)
{}

GPlayer::~GPlayer()
{
    free();
}

bool GPlayer::init(SDL_Renderer* renderer, const std::string& path, USound* sound)
{
    bool success = true;

    mTexture = std::make_unique<UTexture>();
    mTexture->setRenderer(renderer);
    if (mTexture->loadFromFile(path)) {
        mTexture->setScale(SHEET_SCALE);
        mTexture->setCellSize(CELL, CELL);
        mPos = PLAYER_LANE_1;
        mMomentum = 1.0;
        mLane = 1;
        mScreenPos = project(mPos);
        for (int i = 0; i < FRAME_COUNT; ++i) {
            mClips[i] = SDL_Rect{(i % 4) * CELL, (i / 4) * CELL, CELL, CELL};
        }
    } else {
        printf("Failed to load player texture!\n");
        success = false;
    }

    mSound = sound;
    if (mSound == nullptr) {
        printf("mSound is NULL, failed initializing player!.\n");
        success = false;
    }

    mAnimTimer.start();

    mScore = std::make_unique<UScore>();
    mScore->load(renderer);
    mScore->reset();

    return success;
}

void GPlayer::handleEvent(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat != 0) return;
    switch (e.key.keysym.sym) {
    case SDLK_SPACE: pressSpace(); break;
    case SDLK_DOWN: pressArrow(false); break;
    case SDLK_UP: pressArrow(true); break;
    default: break;
    }
}

void GPlayer::pressSpace()
{
    if (!mJumping && !mCrashed && !onRamp() && !mRampJumping) {
        mJumping = true;
    } else if (onRamp() && !mJumping && !mRampJumping) {
        mRampJumping = true;
    } else {
        return;
    }
    mAirTime = 0.0;
    mJumpBase = mPos.z;
    play(&USound::playJumpSound);
}

void GPlayer::pressArrow(bool up)
{
    if (mCrashed) return;
    if (mChangingLane) {
        // Only one change can wait; a later press just turns it around.
        mLaneQueued = true;
        mQueuedUp = up;
        return;
    }
    if (!mJumping && !mRampJumping) startLaneMove(up);
}

void GPlayer::startLaneMove(bool up)
{
    if (mLane > 2) return;
    const int move = up ? MOVE_UP_FROM[mLane] : MOVE_DOWN_FROM[mLane];
    if (move == 0) return;
    mChangingLane = true;
    mLaneMove = move;
    mLaneTime = 0.0;
}

void GPlayer::update(double dt)
{
    stepAnimation();

    // Exactly one motion per frame, first match wins: the order decides which motions can overlap.
    if (mChangingLane && mJumping) {
        stepLaneChange(dt);
        stepPlainJump(dt);
    } else if (mChangingLane) {
        stepLaneChange(dt);
    } else if (mJumping) {
        stepPlainJump(dt);
    } else if (mLaneQueued) {
        mLaneQueued = false;
        startLaneMove(mQueuedUp);
    } else if (mRampJumping) {
        stepRampJump(dt);
    } else if (!mOnFeature && mPos.z != 0.0) {
        stepFall(dt);
    }

    if (mCrashed) {
        mMomentum -= MOMENTUM_DECAY * dt;
        if (mMomentum < 0.0) mMomentum = 0.0;
    }

    if (mScore != nullptr) mScore->update(dt);
}

void GPlayer::stepAnimation()
{
    // One step each time the timer's reading wraps past a multiple of 300 ms.
    const Uint32 r = mAnimTimer.getTicks() % ANIM_STEP_MS;
    if (r < mLastTick) mFrame = ((mFrame + 1) % 3) + 1;
    mLastTick = r;
}

void GPlayer::stepLaneChange(double dt)
{
    mLaneTime += dt;
    moveLane(mLaneMove);
    mScreenPos = project(mPos);
}

void GPlayer::moveLane(int move)
{
    if (move < 1 || move >= LANE_MOVE_COUNT) return;
    const Vec3 start = playerLanePoint(LANE_MOVES[move].from);
    const Vec3 target = playerLanePoint(LANE_MOVES[move].to);
    const Vec3 slope(target.x - start.x, target.y - start.y, mPos.z);
    mPos = Vec3(LANE_RATE * slope.x * mLaneTime + start.x, LANE_RATE * slope.y * mLaneTime + start.y, mPos.z);

    const bool arrived = movesDown(move) ? target.y <= mPos.y : mPos.y <= target.y;
    if (!arrived) return;
    // Snap to the lane's y exactly: obstacles test lane membership by equality.
    mLaneTime = 0.0;
    mChangingLane = false;
    mPos.y = target.y;
    mLane = static_cast<Uint8>(LANE_MOVES[move].to);
    mLaneMove = 0;
}

void GPlayer::stepPlainJump(double dt)
{
    mAirTime += dt;
    const double t = mAirTime;
    placeAtHeight(-GRAVITY * t * t + PLAIN_LAUNCH * t + mJumpBase);
    if (mPos.z <= 0.0) {
        play(&USound::playLandSound);
        addPoints(2);
        placeAtHeight(0.0);
        mJumping = false;
    }
}

void GPlayer::stepRampJump(double dt)
{
    mAirTime += dt;
    const double t = mAirTime;
    placeAtHeight(-GRAVITY * t * t + RAMP_LAUNCH * t + mJumpBase);
    if (mPos.z <= 0.0) {
        addPoints(12);
        play(&USound::playLandSound);
        placeAtHeight(0.0);
        mRampJumping = false;
    }
}

void GPlayer::stepFall(double dt)
{
    mAirTime += dt;
    const double t = mAirTime;
    const double start = mFeatureKind == FEATURE_RAMP ? RAMP_FALL_START : RAIL_FALL_START;
    placeAtHeight(-GRAVITY * t * t + start);
    if (mPos.z <= 0.0) {
        play(&USound::playLandSound);
        placeAtHeight(0.0);
    }
}

void GPlayer::placeAtHeight(double z)
{
    // Re-projecting after the landing snap too keeps the drawn rider on the snow, not a few units under it.
    mPos.z = z;
    mScreenPos = project(mPos);
}

void GPlayer::play(void (USound::*effect)())
{
    if (mSound != nullptr) (mSound->*effect)();
}

void GPlayer::render(const Vec3& windowSize)
{
    if (mCrashed) {
        renderStill(windowSize);
        return;
    }
    if (mTexture == nullptr) return;
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    renderFrame(p.x, p.y, currentFrame());
}

int GPlayer::currentFrame() const
{
    if (mJumping || mRampJumping) return FRAME_AIR;
    if (mChangingLane) return movesDown(mLaneMove) ? FRAME_LANE_DOWN : FRAME_LANE_UP;
    if (mOnFeature && mFeatureKind == FEATURE_RAIL) return mFrame + GRIND_FRAME_OFFSET;
    return mFrame;
}

double GPlayer::cellSize() const
{
    return CELL * mTexture->getScale() * mTexture->getWindowScale();
}

void GPlayer::renderFrame(double x, double y, int frame)
{
    if (frame < 0 || frame >= FRAME_COUNT) return;
    // The sprite's bottom centre sits on the rider's point.
    const double cell = cellSize();
    mTexture->render(static_cast<int>(x - cell / 2), static_cast<int>(y - cell), &mClips[frame]);
}

void GPlayer::renderStill(const Vec3& windowSize)
{
    if (mTexture == nullptr) return;
    const Vec3 p = canvasToWindow(mScreenPos, windowSize);
    const double cell = cellSize();
    // Each term is truncated on its own here, unlike renderFrame: the still pose can sit a pixel apart.
    const int left = static_cast<int>(p.x) - static_cast<int>(cell / 2);
    const int top = static_cast<int>(p.y) - static_cast<int>(cell);
    mTexture->render(left, top, &mClips[FRAME_STILL]);
}

void GPlayer::renderScore(const Vec3& windowSize)
{
    if (mScore != nullptr) mScore->render(windowSize);
}

void GPlayer::renderFinalScore(const Vec3& windowSize)
{
    if (mScore != nullptr) mScore->renderFinal(windowSize);
}

void GPlayer::commitFinalScore()
{
    if (mScore != nullptr) mScore->commitFinal();
}

void GPlayer::reset()
{
    // Times, the last move, the queued direction, the feature kind, the jump base and the frame carry over.
    mLaneQueued = false;
    mCrashed = false;
    mChangingLane = false;
    mRampJumping = false;
    mJumping = false;
    mOnFeature = false;
    mMomentum = 1.0;
    mPos = PLAYER_LANE_1;
    mScreenPos = project(mPos);
    if (mScore != nullptr) mScore->reset();
    mLane = 1;
}

void GPlayer::free()
{
    mSound = nullptr;
    mTexture.reset();
    mScore.reset();
}

void GPlayer::setWindowScale(double scale)
{
    if (mTexture != nullptr) mTexture->setWindowScale(scale);
    if (mScore != nullptr) mScore->setWindowScale(scale);
}

int GPlayer::getHighScore() const
{
    return mScore != nullptr ? mScore->getHighScore() : 0;
}

std::string GPlayer::getHighScoreName() const
{
    return mScore != nullptr ? mScore->getName() : std::string();
}

void GPlayer::setHighScore(int highScore)
{
    if (mScore != nullptr) mScore->setHighScore(highScore);
}

void GPlayer::setHighScoreName(std::string name)
{
    if (mScore != nullptr) mScore->setName(name);
}

bool GPlayer::checkNewHighScore()
{
    return mScore != nullptr && mScore->checkNewHighScore();
}

void GPlayer::setOnFeature(bool on, Uint8 kind)
{
    mFeatureKind = kind;
    mOnFeature = on;
    // Leaving a feature starts a fall, timed from this moment.
    if (!on) mAirTime = 0.0;
}

void GPlayer::setHeight(int height)
{
    placeAtHeight(height);
}

void GPlayer::crash()
{
    if (!mCrashed) play(&USound::playCrashSound);
    mCrashed = true;
}

void GPlayer::addPoints(int points)
{
    if (mScore != nullptr) mScore->addScore(points, mPos);
}
