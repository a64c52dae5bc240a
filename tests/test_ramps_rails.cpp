// Ramps and rails against a real rider: the incline's heights, ramp jumps, rail crashes, arming and grinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldRig.h"
#include "world/GRail.h"
#include "world/GRamp.h"
#include "world/GRock.h"

namespace {

// One frame in the game's order: the rider, then the ramps, then the rails.
void runFrame(WorldRig& rig, GRamp* ramp, GRail* rail, double dt = FRAME)
{
    rig.player.update(dt);
    if (ramp != nullptr) ramp->update(dt);
    if (rail != nullptr) rail->update(dt);
}

bool onTheSnow(const GPlayer& p)
{
    return p.getPos().z == 0.0 && !p.isJumping() && !p.isRampJumping();
}

struct InclineCase {
    double windowScale;
    double startX;
    double firstX; // the ramp's x on the first frame of contact
    double lastX;  // and on the last
};

TEST(Ramp, LiftsTheRiderAlongTwiceItsInclineAndLetsHimFallFromItsLip)
{
    // A 302-wide picture is an incline of 300 at scale 1 and 150 at scale 0.5.
    const InclineCase cases[] = {{1.0, 720.0, 709.0, 111.0}, {0.5, 570.0, 559.0, 261.0}};
    const double dt = 1.0 / 800.0; // one unit of slide per frame
    for (const InclineCase& c : cases) {
        SCOPED_TRACE(c.windowScale);
        WorldRig rig;
        Pictures pics(rig);
        pics.ramp->setWindowScale(c.windowScale);
        GRamp ramp;
        ramp.init(pics.ramp, &rig.player, 1);
        ramp.mPos.x = c.startX;
        // The length it reports, which the tools draw, is the one its contact below keeps to.
        EXPECT_DOUBLE_EQ(ramp.length(), 300.0 * c.windowScale);

        double firstX = 0, lastX = 0, firstZ = 0, lastZ = 0, zAt410 = 0;
        bool seen = false;
        while (ramp.mPos.x > c.lastX - 1.0) {
            runFrame(rig, &ramp, nullptr, dt);
            if (!ramp.mRiding) continue;
            EXPECT_TRUE(rig.player.onRamp());
            if (!seen) {
                firstX = ramp.mPos.x;
                firstZ = rig.player.getPos().z;
                seen = true;
            }
            lastX = ramp.mPos.x;
            lastZ = rig.player.getPos().z;
            if (ramp.mPos.x == 410.0) zAt410 = rig.player.getPos().z;
        }
        EXPECT_DOUBLE_EQ(firstX, c.firstX);
        EXPECT_EQ(firstZ, -14.0);
        EXPECT_DOUBLE_EQ(lastX, c.lastX);
        EXPECT_EQ(lastZ, 44.0);
        EXPECT_EQ(zAt410, 15.0);
        EXPECT_FALSE(rig.player.onRamp());

        // Let go past the top, he falls from the lip's 30, not from 44, and lands without points.
        runFrame(rig, &ramp, nullptr, dt);
        EXPECT_NEAR(rig.player.getPos().z, 30.0 - 550.0 * dt * dt, 1e-9);
        for (int i = 0; i < 1000 && !onTheSnow(rig.player); ++i) runFrame(rig, &ramp, nullptr, dt);
        EXPECT_TRUE(onTheSnow(rig.player));
        EXPECT_EQ(rig.score(), 0);
        EXPECT_EQ(effectsPlaying(LAND_MS), 1);
    }
    EXPECT_EQ(GRamp().length(), 0.0);
}

struct RampContactCase {
    const char* name;
    void (*setup)(WorldRig&);
    Uint8 lane;
    bool rides;
};

TEST(Ramp, CarriesOnlyARiderOnTheSnowInItsLane)
{
    const RampContactCase cases[] = {
        {"on the snow", [](WorldRig&) {}, 1, true},
        {"other lane", [](WorldRig&) {}, 0, false},
        {"plain jump",
         [](WorldRig& r) {
             r.press(SDLK_SPACE);
             r.player.update(0.1);
         },
         1, false},
        {"ramp jump",
         [](WorldRig& r) {
             r.player.setOnFeature(true, FEATURE_RAMP);
             r.press(SDLK_SPACE);
             r.player.setOnFeature(false, FEATURE_RAMP);
             r.player.update(0.1);
         },
         1, false},
        {"between lanes",
         [](WorldRig& r) {
             r.press(SDLK_DOWN);
             for (int i = 0; i < 10; ++i) r.player.update(FRAME);
         },
         1, false},
    };
    WorldRig rig;
    Pictures pics(rig);
    for (const RampContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.player.reset();
        c.setup(rig);
        const double z = rig.player.getPos().z;
        GRamp ramp;
        ramp.init(pics.ramp, &rig.player, c.lane);
        ramp.mPos.x = 410.0;
        ramp.update(0.0);
        EXPECT_EQ(ramp.mRiding, c.rides);
        EXPECT_EQ(rig.player.onRamp(), c.rides);
        EXPECT_EQ(rig.player.getPos().z, c.rides ? 15.0 : z);
    }
}

TEST(Ramp, APlainJumpLandingOnTheInclineGoesStraightOntoIt)
{
    WorldRig rig;
    Pictures pics(rig);
    GRamp ramp;
    ramp.init(pics.ramp, &rig.player, 1);
    ramp.mPos.x = 966.0; // reaches the rider while he is in the air
    rig.press(SDLK_SPACE);
    int frame = 0;
    while (rig.player.isJumping() && frame < 100) {
        runFrame(rig, &ramp, nullptr);
        ++frame;
        if (rig.player.isJumping()) {
            EXPECT_FALSE(ramp.mRiding) << "frame " << frame;
        }
    }
    // Landed at frame 47 with the ramp at 364.4: the incline's height there is 30 × 0.652, cut to 19.
    EXPECT_EQ(frame, 47);
    EXPECT_TRUE(ramp.mRiding);
    EXPECT_EQ(rig.player.getPos().z, 19.0);
    EXPECT_EQ(rig.score(), 2);
}

TEST(Ramp, AJumpFromTheRampPaysTwelveAndItsReleaseRestartsTheClimb)
{
    WorldRig rig;
    Pictures pics(rig);
    GRamp ramp;
    ramp.init(pics.ramp, &rig.player, 1);
    ramp.mPos.x = 410.0;
    ramp.update(0.0);
    ASSERT_EQ(rig.player.getPos().z, 15.0);

    rig.press(SDLK_SPACE);
    EXPECT_TRUE(rig.player.isRampJumping());
    runFrame(rig, &ramp, nullptr);
    EXPECT_FALSE(ramp.mRiding);
    const double firstStep = rig.player.getPos().z;
    EXPECT_NEAR(firstStep, 15.0 + 620.0 * FRAME - 550.0 * FRAME * FRAME, 1e-9);
    // The release zeroed his air time, so the next frame repeats the first step of the curve.
    runFrame(rig, &ramp, nullptr);
    EXPECT_EQ(rig.player.getPos().z, firstStep);

    double peak = 0.0;
    for (int i = 0; i < 200 && rig.player.isRampJumping(); ++i) {
        runFrame(rig, &ramp, nullptr);
        if (rig.player.getPos().z > peak) peak = rig.player.getPos().z;
    }
    EXPECT_FALSE(rig.player.isRampJumping());
    EXPECT_NEAR(peak, 15.0 + 174.73, 0.2);
    EXPECT_EQ(rig.player.getPos().z, 0.0);
    EXPECT_EQ(rig.score(), 12);
    EXPECT_EQ(effectsPlaying(LAND_MS), 1);
}

struct OverCase {
    const char* name;
    Uint8 lane;
    double x;
    double windowScale;
    bool over;
};

TEST(Rail, TheRiderIsOverItOnlyInItsLaneWithinItsPictureWidth)
{
    // The short rail is 200 × 0.6 = 120 units long; the window size does not stretch it.
    const OverCase cases[] = {
        {"centre", 1, 410.0, 1.0, true},      {"front edge", 1, 470.0, 1.0, false},
        {"just inside", 1, 469.5, 1.0, true}, {"back edge", 1, 350.0, 1.0, false},
        {"half window", 1, 469.5, 0.5, true}, {"half window edge", 1, 470.0, 0.5, false},
        {"other lane", 0, 410.0, 1.0, false},
    };
    WorldRig rig;
    Pictures pics(rig);
    for (const OverCase& c : cases) {
        SCOPED_TRACE(c.name);
        pics.rail->setWindowScale(c.windowScale);
        GRail rail;
        rail.init(pics.rail, &rig.player, c.lane);
        rail.mPos.x = c.x;
        EXPECT_EQ(rail.isPlayerOver(), c.over);
    }
    rig.press(SDLK_DOWN);
    rig.player.update(FRAME);
    GRail rail;
    rail.init(pics.rail, &rig.player, 1);
    rail.mPos.x = 410.0;
    EXPECT_FALSE(rail.isPlayerOver()) << "between lanes";
}

struct HeightCase {
    int height;
    bool crashes;
    bool arms;
};

TEST(Rail, MetBelowItsTopItCrashesAboveItArmsAndAtItsTopNothing)
{
    const HeightCase cases[] = {{0, true, false}, {5, true, false}, {6, false, false}, {7, false, true}};
    WorldRig rig;
    Pictures pics(rig);
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.height);
        rig.player.reset();
        Mix_HaltChannel(-1);
        rig.player.setHeight(c.height);
        GRail rail;
        rail.init(pics.rail, &rig.player, 1);
        rail.mPos.x = 410.0;
        for (int i = 0; i < 3; ++i) rail.update(0.0);
        EXPECT_EQ(rig.player.isCrashed(), c.crashes);
        EXPECT_EQ(effectsPlaying(CRASH_MS), c.crashes ? 1 : 0);
        EXPECT_EQ(rail.mArmed, c.arms);
        EXPECT_FALSE(rail.mGrinding);
    }
}

TEST(Rail, JumpedOverItArmsThenDisarmsAndPaysNothing)
{
    WorldRig rig;
    Pictures pics(rig);
    GRail rail;
    rail.init(pics.rail, &rig.player, 1);
    rail.mPos.x = 550.0; // under him from 0.1 s to 0.25 s of a 0.736 s jump
    rig.press(SDLK_SPACE);
    bool armed = false;
    for (int i = 0; i < 60; ++i) {
        runFrame(rig, nullptr, &rail);
        armed = armed || rail.mArmed;
    }
    EXPECT_TRUE(armed);
    EXPECT_FALSE(rail.mArmed);
    EXPECT_FALSE(rail.mGrinding);
    EXPECT_FALSE(rig.player.isCrashed());
    EXPECT_EQ(rig.score(), 2); // the jump's own landing, nothing from the rail
}

TEST(Rail, AGrindPaysFourAtOnceThenFourEverySeventhFrame)
{
    WorldRig rig;
    Pictures pics(rig);
    GRail rail;
    rail.init(pics.longRail, &rig.player, 1); // 600 units long
    rail.mPos.x = 1090.0;                     // under him from frame 30 to frame 76
    rig.press(SDLK_SPACE);

    std::vector<int> paidAt;
    int lastScore = 0;
    for (int frame = 1; frame <= 76; ++frame) {
        runFrame(rig, nullptr, &rail);
        if (rig.score() != lastScore) {
            EXPECT_EQ(rig.score() - lastScore, 4) << "frame " << frame;
            paidAt.push_back(frame);
            lastScore = rig.score();
        }
        if (frame == 30) {
            EXPECT_TRUE(rail.mArmed);
        }
        if (frame > 46) {
            EXPECT_EQ(rig.player.getPos().z, 6.0) << "frame " << frame;
        }
    }
    // Caught at frame 46, just before the jump would have landed: no 2 for it.
    EXPECT_EQ(paidAt, (std::vector<int>{46, 53, 60, 67, 74}));
    EXPECT_TRUE(rail.mGrinding);
    EXPECT_FALSE(rig.player.isJumping());

    // Off its end he drops from its top and lands without points.
    runFrame(rig, nullptr, &rail);
    EXPECT_FALSE(rail.mGrinding);
    for (int i = 0; i < 30; ++i) runFrame(rig, nullptr, &rail);
    EXPECT_TRUE(onTheSnow(rig.player));
    EXPECT_EQ(rig.score(), 20);
    EXPECT_EQ(effectsPlaying(LAND_MS), 1);
}

TEST(Rail, JumpingOffAGrindStartsAPlainJumpFromItsTop)
{
    WorldRig rig;
    Pictures pics(rig);
    GRail rail;
    rail.init(pics.longRail, &rig.player, 1);
    rail.mPos.x = 1090.0;
    rig.press(SDLK_SPACE);
    for (int frame = 1; frame <= 50; ++frame) runFrame(rig, nullptr, &rail);
    ASSERT_TRUE(rail.mGrinding);
    const int score = rig.score();

    rig.press(SDLK_SPACE);
    EXPECT_TRUE(rig.player.isJumping());
    runFrame(rig, nullptr, &rail);
    EXPECT_FALSE(rail.mGrinding);
    EXPECT_FALSE(rig.player.onRamp());
    EXPECT_NEAR(rig.player.getPos().z, 6.0 + 405.0 * FRAME - 550.0 * FRAME * FRAME, 1e-9);
    EXPECT_EQ(rig.score(), score);
}

TEST(Rail, AGrindCaughtFromARampJumpPaysFourInsteadOfTwelve)
{
    WorldRig rig;
    Pictures pics(rig);
    GRamp ramp;
    ramp.init(pics.ramp, &rig.player, 1);
    ramp.mPos.x = 410.0;
    ramp.update(0.0);
    GRail rail;
    rail.init(pics.longRail, &rig.player, 1);
    rail.mPos.x = 1300.0; // under him for the whole way down

    rig.press(SDLK_SPACE);
    ASSERT_TRUE(rig.player.isRampJumping());
    // Short frames, so a frame falls in the 6 units above the snow where the rail catches him.
    const double dt = 0.004;
    std::vector<int> payments;
    int lastScore = 0;
    bool grinded = false;
    for (int i = 0; i < 1000; ++i) {
        runFrame(rig, ramp.mAlive ? &ramp : nullptr, &rail, dt);
        if (rail.mGrinding && !grinded) {
            grinded = true;
            EXPECT_FALSE(rig.player.isRampJumping());
        }
        if (rig.score() != lastScore) {
            payments.push_back(rig.score() - lastScore);
            lastScore = rig.score();
        }
        if (!rail.mGrinding && grinded && onTheSnow(rig.player)) break;
    }
    ASSERT_TRUE(grinded);
    ASSERT_FALSE(payments.empty());
    for (int paid : payments) EXPECT_EQ(paid, 4);
    EXPECT_FALSE(rig.player.isCrashed());
}

// A rock on the rail ends the run mid-grind: the slope stops with the rail still under him, and the rail
// must not keep paying the ended run (each payment would reopen the name entry).
TEST(Rail, ACrashMidGrindEndsItsPay)
{
    WorldRig rig;
    Pictures pics(rig);
    GRail rail;
    rail.init(pics.longRail, &rig.player, 1);
    rail.mPos.x = 1090.0;
    rig.press(SDLK_SPACE);
    for (int frame = 1; frame <= 50; ++frame) runFrame(rig, nullptr, &rail);
    ASSERT_TRUE(rail.mGrinding);

    GRock rock;
    rock.init(pics.rock, &rig.player, 1);
    rock.mPos.x = rig.player.getPos().x + 60.0;
    int frames = 0;
    for (; frames < 200 && !rig.player.isCrashed(); ++frames) {
        runFrame(rig, nullptr, &rail);
        rock.update(FRAME);
    }
    ASSERT_TRUE(rig.player.isCrashed()) << "the rock never reached him";
    ASSERT_TRUE(rail.mGrinding);
    const int atCrash = rig.score();

    // Ten seconds after the crash: the slope has stopped and he still sits on the rail.
    for (int frame = 0; frame < 625; ++frame) {
        runFrame(rig, nullptr, &rail);
        rock.update(FRAME);
    }
    EXPECT_FALSE(rig.player.isMoving());
    EXPECT_TRUE(rail.mGrinding) << "the test meant a rail left under him";
    EXPECT_EQ(rig.score(), atCrash);
}

} // namespace
