// The rider in motion: keys, jumps, falls, lane changes and crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldRig.h"
#include "app/Constants.h"
#include "world/Projection.h"

namespace {

TEST(Player, RidesTheMiddleLaneUntilTold)
{
    WorldRig rig;
    stepFrames(rig.player, 60);
    expectOnLane(rig.player, 1);
    EXPECT_NEAR(rig.player.getScreenPos().x, 174.38, 0.005);
    EXPECT_NEAR(rig.player.getScreenPos().y, 440.03, 0.005);
    EXPECT_TRUE(rig.player.isMoving());
    EXPECT_FALSE(rig.player.isCrashed());
    EXPECT_EQ(rig.score(), 0);
}

struct JumpCase {
    const char* name;
    bool fromRamp;
    double peak;
    double peakTime;
    double landTime;
    int points;
};

TEST(Player, JumpsRiseAndFallOnTheirParabolasAndPayOnLanding)
{
    const double dt = 0.001;
    const JumpCase cases[] = {
        {"plain", false, 74.56, 0.368, 0.736, 2},
        {"ramp", true, 174.73, 0.5636, 620.0 / 550.0, 12},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        GPlayer& p = rig.player;
        if (c.fromRamp) p.setOnFeature(true, FEATURE_RAMP);
        rig.press(SDLK_SPACE);
        EXPECT_EQ(effectsPlaying(JUMP_MS), 1);
        EXPECT_EQ(p.isJumping(), !c.fromRamp);
        EXPECT_EQ(p.isRampJumping(), c.fromRamp);
        if (c.fromRamp) p.setOnFeature(false, FEATURE_RAMP); // the ramp lets go as he takes off

        double peak = 0.0, peakTime = 0.0;
        int steps = 0;
        while ((p.isJumping() || p.isRampJumping()) && steps < 5000) {
            p.update(dt);
            ++steps;
            if (p.getPos().z > peak) {
                peak = p.getPos().z;
                peakTime = steps * dt;
            }
            if (p.isJumping() || p.isRampJumping()) {
                EXPECT_EQ(rig.score(), 0);
            }
        }
        EXPECT_NEAR(peak, c.peak, 0.005);
        EXPECT_NEAR(peakTime, c.peakTime, dt);
        // He lands on the first step at or after the moment the parabola meets the snow.
        EXPECT_GE(steps * dt, c.landTime - 1e-9);
        EXPECT_LE(steps * dt, c.landTime + dt + 1e-9);
        expectOnLane(p, 1);
        EXPECT_EQ(rig.score(), c.points);
        EXPECT_EQ(effectsPlaying(LAND_MS), 1);
        // Drawn back on the snow, not where the last step left him under it.
        EXPECT_NEAR(p.getScreenPos().y, project(PLAYER_LANE_1).y, 1e-9);
    }
}

struct FallCase {
    const char* name;
    Uint8 kind;
    double startHeight;
};

TEST(Player, LeavingAFeatureFallsFromItsTopWithoutPoints)
{
    const FallCase cases[] = {{"ramp", FEATURE_RAMP, 30.0}, {"rail", FEATURE_RAIL, 6.0}};
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        GPlayer& p = rig.player;
        p.setOnFeature(true, c.kind);
        p.setHeight(44);
        p.update(0.01); // on a feature the height is the feature's business
        EXPECT_EQ(p.getPos().z, 44.0);
        p.setOnFeature(false, c.kind);
        p.update(0.01);
        EXPECT_NEAR(p.getPos().z, c.startHeight - 550.0 * 0.0001, 1e-9);

        int steps = 1;
        while (p.getPos().z != 0.0 && steps < 1000) {
            p.update(0.01);
            ++steps;
        }
        EXPECT_NEAR(steps * 0.01, std::sqrt(c.startHeight / 550.0), 0.01);
        expectOnLane(p, 1);
        EXPECT_EQ(rig.score(), 0);
        EXPECT_EQ(effectsPlaying(LAND_MS), 1);
    }
}

TEST(Player, KeyRepeatsAndOtherEventsDoNothing)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    SDL_Event up = keyDown(SDLK_SPACE);
    up.type = SDL_KEYUP;
    for (const SDL_Event& e : {keyDown(SDLK_SPACE, 1), keyDown(SDLK_DOWN, 1), keyDown(SDLK_UP, 1), up, textInput("")}) {
        p.handleEvent(e);
    }
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isChangingLane());

    // Holding space: one press, then the repeats the keyboard sends.
    rig.press(SDLK_SPACE);
    stepFrames(p, 10);
    const double z = p.getPos().z;
    p.handleEvent(keyDown(SDLK_SPACE, 1));
    p.handleEvent(keyDown(SDLK_SPACE, 2));
    EXPECT_EQ(effectsPlaying(JUMP_MS), 1);
    p.update(FRAME);
    EXPECT_GT(p.getPos().z, z); // still rising on the first jump's curve, not restarted from the ground
}

struct LaneCase {
    const char* name;
    SDL_Keycode first; // a change made beforehand to reach the starting lane, or SDLK_UNKNOWN
    SDL_Keycode key;
    int targetLane;
    bool changes;
};

TEST(Player, ALaneChangeTakesAThirdOfASecondAndSnapsToTheLane)
{
    const LaneCase cases[] = {
        {"middle down", SDLK_UNKNOWN, SDLK_DOWN, 2, true}, {"middle up", SDLK_UNKNOWN, SDLK_UP, 0, true},
        {"bottom up", SDLK_DOWN, SDLK_UP, 1, true},        {"top down", SDLK_UP, SDLK_DOWN, 1, true},
        {"bottom down", SDLK_DOWN, SDLK_DOWN, 2, false},   {"top up", SDLK_UP, SDLK_UP, 0, false},
    };
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        GPlayer& p = rig.player;
        if (c.first != SDLK_UNKNOWN) {
            rig.press(c.first);
            stepFrames(p, 21);
        }
        const double startY = p.getPos().y;
        rig.press(c.key);
        EXPECT_EQ(p.isChangingLane(), c.changes);
        if (!c.changes) {
            stepFrames(p, 30);
            expectOnLane(p, c.targetLane);
            continue;
        }
        // 20 frames of 16 ms are 0.32 s: still between the lanes.
        stepFrames(p, 20);
        EXPECT_TRUE(p.isChangingLane());
        const double targetY = playerLanePoint(c.targetLane).y;
        EXPECT_GT(std::fabs(p.getPos().y - startY), 0.0);
        EXPECT_GT(std::fabs(targetY - p.getPos().y), 0.0);
        EXPECT_LT(std::fabs(targetY - p.getPos().y), std::fabs(targetY - startY));
        // The 21st overshoots, and the snap puts him exactly on the lane.
        p.update(FRAME);
        EXPECT_FALSE(p.isChangingLane());
        expectOnLane(p, c.targetLane);
        EXPECT_EQ(p.getScreenPos().y, project(playerLanePoint(c.targetLane)).y);
    }
}

TEST(Player, OneChangeQueuesAndOnlyTheLastDirectionCounts)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    rig.press(SDLK_DOWN);
    stepFrames(p, 5);
    rig.press(SDLK_DOWN);
    rig.press(SDLK_UP); // overrides the queued direction
    stepFrames(p, 16);
    expectOnLane(p, 2);
    EXPECT_FALSE(p.isChangingLane());

    // The queued change starts on the next frame and moves from the one after.
    p.update(FRAME);
    EXPECT_TRUE(p.isChangingLane());
    EXPECT_EQ(p.getPos().y, 1055.0);
    p.update(FRAME);
    EXPECT_LT(p.getPos().y, 1055.0);
    stepFrames(p, 20);
    expectOnLane(p, 1);
    stepFrames(p, 30);
    expectOnLane(p, 1); // one queued change, not two
}

TEST(Player, AQueuedChangeWaitsUntilAPlainJumpHasLanded)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    rig.press(SDLK_DOWN);
    rig.press(SDLK_SPACE); // both motions run together
    rig.press(SDLK_UP);
    EXPECT_TRUE(p.isJumping());

    int frame = 0;
    while (p.isJumping() && frame < 200) {
        p.update(FRAME);
        ++frame;
        if (frame == 21) {
            EXPECT_EQ(p.getLane(), 2);
            EXPECT_EQ(p.getPos().y, 1055.0);
            EXPECT_GT(p.getPos().z, 0.0);
        }
        if (frame >= 21 && p.isJumping()) {
            EXPECT_FALSE(p.isChangingLane()) << "frame " << frame;
        }
    }
    EXPECT_EQ(frame, 47); // 0.736 s of jump at 16 ms, landing on the step past it
    EXPECT_EQ(rig.score(), 2);
    EXPECT_FALSE(p.isChangingLane());
    p.update(FRAME);
    EXPECT_TRUE(p.isChangingLane());
    stepFrames(p, 21);
    expectOnLane(p, 1);
}

TEST(Player, ARampJumpHangsWhileALaneChangeRunsAndAQueuedChangeStillGoesFirst)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    p.setOnFeature(true, FEATURE_RAMP);
    p.setHeight(20);
    rig.press(SDLK_DOWN);
    rig.press(SDLK_SPACE);
    rig.press(SDLK_UP); // queued behind the change under way
    p.setOnFeature(false, FEATURE_RAMP);
    ASSERT_TRUE(p.isRampJumping());

    stepFrames(p, 21);
    EXPECT_EQ(p.getLane(), 2);
    EXPECT_EQ(p.getPos().y, 1055.0);
    EXPECT_EQ(p.getPos().z, 20.0); // the ramp jump did not advance during the change
    // The queued change comes before the ramp jump's own step, which waits another frame.
    p.update(FRAME);
    EXPECT_TRUE(p.isChangingLane());
    EXPECT_EQ(p.getPos().z, 20.0);
}

struct AirborneArrowCase {
    const char* name;
    bool ramp;
};

TEST(Player, ArrowsAreIgnoredInTheAirWhenNoChangeIsUnderWay)
{
    for (const AirborneArrowCase& c : {AirborneArrowCase{"plain jump", false}, AirborneArrowCase{"ramp jump", true}}) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        GPlayer& p = rig.player;
        if (c.ramp) p.setOnFeature(true, FEATURE_RAMP);
        rig.press(SDLK_SPACE);
        if (c.ramp) p.setOnFeature(false, FEATURE_RAMP);
        stepFrames(p, 5);
        rig.press(SDLK_DOWN);
        rig.press(SDLK_UP);
        EXPECT_FALSE(p.isChangingLane());
        stepFrames(p, 120);
        expectOnLane(p, 1);
        EXPECT_FALSE(p.isChangingLane());
    }
}

TEST(Player, SpaceOnARampStartsARampJumpEvenAfterACrash)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    p.crash();
    rig.press(SDLK_SPACE);
    EXPECT_FALSE(p.isJumping());
    p.setOnFeature(true, FEATURE_RAMP);
    rig.press(SDLK_SPACE);
    EXPECT_TRUE(p.isRampJumping());
    // In the air, space does not start another jump.
    Mix_HaltChannel(-1);
    rig.press(SDLK_SPACE);
    EXPECT_EQ(effectsPlaying(JUMP_MS), 0);
    EXPECT_FALSE(p.isJumping());
}

TEST(Player, ACrashCutsInputPlaysOnceAndTheMomentumRunsOutInAThirdOfASecond)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    p.crash();
    p.crash();
    EXPECT_TRUE(p.isCrashed());
    EXPECT_EQ(effectsPlaying(CRASH_MS), 1);

    for (SDL_Keycode key : {SDLK_SPACE, SDLK_DOWN, SDLK_UP}) rig.press(key);
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isChangingLane());

    stepFrames(p, 20);
    EXPECT_NEAR(p.getMomentum(), 1.0 - 20 * 3 * FRAME, 1e-9);
    EXPECT_TRUE(p.isMoving());
    p.update(FRAME);
    EXPECT_EQ(p.getMomentum(), 0.0);
    EXPECT_FALSE(p.isMoving());
    stepFrames(p, 10);
    EXPECT_EQ(p.getMomentum(), 0.0);
}

TEST(Player, ACrashInTheAirStillLandsAndScoresAndFinishesTheLaneChange)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    rig.press(SDLK_DOWN);
    rig.press(SDLK_SPACE);
    stepFrames(p, 5);
    p.crash();
    stepFrames(p, 60);
    expectOnLane(p, 2);
    EXPECT_FALSE(p.isJumping());
    EXPECT_EQ(rig.score(), 2);
}

} // namespace
