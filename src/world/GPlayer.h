/*
 * Key presses set flags and restart clocks, and update() turns them into one motion a frame,
 * except that a lane change and a plain jump advance together. Each motion moves mPos and projects
 * it into mScreenPos, which drawing reads. Rails steer the same state from outside through the
 * public setters. init() makes the sheet and the score keeper, so it comes before play.
 */
#pragma once
// The rider: lanes, jumps, landings and crashes, his sprite sheet, and the run's score keeper.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "media/USound.h"
#include "media/UTexture.h"
#include "media/UTimer.h"
#include "ui/UScore.h"
#include "world/Vec3.h"

const Uint8 FEATURE_RAIL = 0;
const Uint8 FEATURE_RAMP = 1;

class GPlayer {
public:
    GPlayer();
    ~GPlayer();

    GPlayer(const GPlayer&) = delete;
    GPlayer& operator=(const GPlayer&) = delete;

    bool init(SDL_Renderer* renderer, const std::string& path, USound* sound);
    void handleEvent(const SDL_Event& e);
    void update(double dt);

    void render(const Vec3& windowSize);
    void renderStill(const Vec3& windowSize);
    void renderScore(const Vec3& windowSize);
    void renderFinalScore(const Vec3& windowSize);
    // At shut-down, what the next end-of-run frame would have committed to the high score.
    void commitFinalScore();

    void reset();
    // Safe to call twice.
    void free();
    void setWindowScale(double scale);

    int getHighScore() const;
    std::string getHighScoreName() const;
    void setHighScore(int highScore);
    void setHighScoreName(std::string name);
    bool checkNewHighScore();

    Vec3 getPos() const { return mPos; }
    bool isCrashed() const { return mCrashed; }
    bool isJumping() const { return mJumping; }
    bool isRampJumping() const { return mRampJumping; }
    bool isChangingLane() const { return mChangingLane; }
    bool isMoving() const { return mMomentum != 0.0; }
    bool onRamp() const { return mOnFeature && mFeatureKind == FEATURE_RAMP; }

    void setJumping(bool jumping) { mJumping = jumping; }
    // Clearing either jump flag ends that jump where it is, with no landing sound or points.
    void setRampJumping(bool rampJumping) { mRampJumping = rampJumping; }
    // The kind matters on leaving too: the fall starts from 30 for a ramp and from 6 for a rail.
    void setOnFeature(bool on, Uint8 kind);
    void setHeight(int height);
    void crash();
    void addPoints(int points);

    // For tests and tools that look at the rider from outside.
    Uint8 getLane() const { return mLane; }
    double getMomentum() const { return mMomentum; }
    Vec3 getScreenPos() const { return mScreenPos; }
    int getFrame() const { return mFrame; }
    const UScore* getScore() const { return mScore.get(); }
    // His sprite sheet and his score's lines: what render(), renderStill() and renderFinalScore() draw.
    std::vector<UTexture*> pictures() const
    {
        std::vector<UTexture*> all{mTexture.get()};
        if (mScore == nullptr) return all;
        for (UTexture* line : mScore->pictures()) all.push_back(line);
        return all;
    }

private:
    void pressSpace();
    void pressArrow(bool up);
    void stepAnimation();
    void stepLaneChange(double dt);
    void moveLane(int move);
    void startLaneMove(bool up);
    void stepPlainJump(double dt);
    void stepRampJump(double dt);
    void stepFall(double dt);
    void placeAtHeight(double z);
    void play(void (USound::*effect)());
    int currentFrame() const;
    double cellSize() const;
    void renderFrame(double x, double y, int frame);

    bool mRampJumping;
    bool mJumping;
    bool mCrashed;
    bool mLaneQueued;
    bool mChangingLane;
    bool mOnFeature;
    Vec3 mPos;
    Vec3 mScreenPos;
    std::unique_ptr<UScore> mScore;
    std::unique_ptr<UTexture> mTexture;
    SDL_Rect mClips[12];
    // Steps 2, 1, 3 and round again; 0 shows only before the first step.
    int mFrame;
    UTimer mAnimTimer;
    Uint32 mLastTick;
    // Shared by jumps and falls, which is why each start must zero it.
    double mAirTime;
    double mLaneTime;
    // 1 while riding; a crash drains it by 3 a second. update() clamps it at 0, so isMoving() can
    // compare exactly.
    double mMomentum;
    int mLaneMove;
    // Still the lane being left until a change arrives.
    Uint8 mLane;
    bool mQueuedUp;
    Uint8 mFeatureKind;
    // Borrowed, so it must stay alive until free().
    USound* mSound;
    // Height at take-off: a jump off a rail at 6 is 41 high after 0.1 s, not 35.
    double mJumpBase;
};
