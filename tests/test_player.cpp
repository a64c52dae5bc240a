// The rider: keys, jumps, lane changes, crashes, his sprite frames and anchors, reset and release.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Capture.h"
#include "Constants.h"
#include "FakeClock.h"
#include "Projection.h"
#include "world/WorldRig.h"

namespace {

const double FRAME = 0.016;

void expectOnLane(const GPlayer& p, int lane)
{
    const Vec3 point = playerLanePoint(lane);
    EXPECT_EQ(p.getLane(), lane);
    EXPECT_EQ(p.getPos().x, point.x);
    EXPECT_EQ(p.getPos().y, point.y);
    EXPECT_EQ(p.getPos().z, 0.0);
}

void stepFrames(GPlayer& p, int frames, double dt = FRAME)
{
    for (int i = 0; i < frames; ++i) p.update(dt);
}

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

struct InitCase {
    const char* name;
    bool withPicture;
    bool withSound;
    std::string output;
    int lane;
    double momentum;
};

TEST(Player, InitReportsEachFailureAndTheRiderStaysSafeToUse)
{
    const InitCase cases[] = {
        {"all there", true, true, "", 1, 1.0},
        {"no picture", false, true, "Failed to load player texture!\n", 0, 0.0},
        {"no sound", true, false, "mSound is NULL, failed initializing player!.\n", 1, 1.0},
        {"neither", false, false, "Failed to load player texture!\nmSound is NULL, failed initializing player!.\n", 0,
         0.0},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        MediaSession media;
        AssetDir assets({"back_to_the_top.png"});
        savePicture(assets.path("assets/back_to_the_top.png"), 40, 20, 40, 20);
        if (c.withPicture) savePicture(assets.path(SHEET), 512, 384, 128, 128);
        SoftCanvas canvas(1500, 1090);
        UAudio audio;
        USound sound;
        sound.init(nullptr, &audio);

        GPlayer player;
        bool ok = true;
        const std::string out =
            captureStdout([&] { ok = player.init(canvas.renderer(), SHEET, c.withSound ? &sound : nullptr); });
        // The picture's own loader speaks first; the rider's lines follow it.
        const std::string loaderLine = "unable to load image sheet.png!";
        const std::string riderLines = out.rfind(loaderLine, 0) == 0 ? out.substr(out.find('\n') + 1) : out;
        EXPECT_EQ(riderLines, c.output);
        EXPECT_EQ(ok, c.output.empty());
        EXPECT_EQ(player.getLane(), c.lane);
        EXPECT_EQ(player.getMomentum(), c.momentum);

        // Whatever failed, the game may still drive and draw the rider without a crash.
        for (SDL_Keycode key : {SDLK_SPACE, SDLK_DOWN, SDLK_UP}) player.handleEvent(keyDown(key));
        stepFrames(player, 60);
        player.render(FULL_WINDOW);
        player.renderStill(FULL_WINDOW);
        player.renderScore(FULL_WINDOW);
        player.crash();
        player.render(FULL_WINDOW);
        player.free();
        player.free();
    }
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
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    for (const SDL_Event& e : {keyDown(SDLK_SPACE, 1), keyDown(SDLK_DOWN, 1), keyDown(SDLK_UP, 1), up, text}) {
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
    SDL_Keycode first;  // a change made beforehand to reach the starting lane, or SDLK_UNKNOWN
    SDL_Keycode key;
    int targetLane;
    bool changes;
};

TEST(Player, ALaneChangeTakesAThirdOfASecondAndSnapsToTheLane)
{
    const LaneCase cases[] = {
        {"middle down", SDLK_UNKNOWN, SDLK_DOWN, 2, true},
        {"middle up", SDLK_UNKNOWN, SDLK_UP, 0, true},
        {"bottom up", SDLK_DOWN, SDLK_UP, 1, true},
        {"top down", SDLK_UP, SDLK_DOWN, 1, true},
        {"bottom down", SDLK_DOWN, SDLK_DOWN, 2, false},
        {"top up", SDLK_UP, SDLK_UP, 0, false},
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

TEST(Player, TheRidingAnimationStepsOnEachWrapOfItsTimer)
{
    FakeClock clock(1000);
    WorldRig rig;
    GPlayer& p = rig.player;
    struct Tick {
        Uint32 at;
        int frame;
    };
    // From 0 the frames run 2, 1, 3, 2: one step each time the 300 ms reading wraps.
    const Tick ticks[] = {{100, 0}, {299, 0}, {300, 2}, {450, 2}, {601, 1}, {900, 3}, {1199, 3}, {1250, 2}, {1400, 2}, {1500, 1}};
    for (const Tick& t : ticks) {
        clock.set(1000 + t.at);
        p.update(FRAME);
        EXPECT_EQ(p.getFrame(), t.frame) << "at " << t.at << " ms";
    }
}

struct DrawCase {
    const char* name;
    std::function<void(WorldRig&, FakeClock&)> setup;
    double windowScale;
    int cell;
    SDL_Rect bounds;
};

TEST(Player, DrawsTheCellForHisStateWithHisFeetOnHisPoint)
{
    auto none = [](WorldRig&, FakeClock&) {};
    // A step needs a reading past 0 and then a wrap.
    auto stepAnimation = [](WorldRig& r, FakeClock& clock) {
        clock.advance(150);
        r.player.update(0.0);
        clock.advance(150);
        r.player.update(0.0);
    };
    // Lane 1 projects to (174.38, 440.03); a cell is 128 × 0.74 = 94.72 units.
    const DrawCase cases[] = {
        {"riding, before the first step", none, 1.0, 0, {127, 345, 94, 94}},
        {"riding, after one step", stepAnimation, 1.0, 2, {127, 345, 94, 94}},
        {"plain jump", [](WorldRig& r, FakeClock&) { r.press(SDLK_SPACE); }, 1.0, 5, {127, 345, 94, 94}},
        {"ramp jump",
         [](WorldRig& r, FakeClock&) {
             r.player.setOnFeature(true, FEATURE_RAMP);
             r.press(SDLK_SPACE);
         },
         1.0, 5, {127, 345, 94, 94}},
        {"changing lane down", [](WorldRig& r, FakeClock&) { r.press(SDLK_DOWN); }, 1.0, 6, {127, 345, 94, 94}},
        {"changing lane up", [](WorldRig& r, FakeClock&) { r.press(SDLK_UP); }, 1.0, 7, {127, 345, 94, 94}},
        {"grinding",
         [&](WorldRig& r, FakeClock& clock) {
             stepAnimation(r, clock);
             r.player.setOnFeature(true, FEATURE_RAIL);
         },
         1.0, 9, {127, 345, 94, 94}},
        {"on a ramp", [](WorldRig& r, FakeClock&) { r.player.setOnFeature(true, FEATURE_RAMP); }, 1.0, 0,
         {127, 345, 94, 94}},
        // The still pose truncates each term on its own: one pixel lower here.
        {"crashed",
         [&](WorldRig& r, FakeClock& clock) {
             stepAnimation(r, clock);
             r.player.crash();
         },
         1.0, 0, {127, 346, 94, 94}},
        {"riding at half size", none, 0.5, 0, {63, 172, 47, 47}},
        {"crashed at half size", [](WorldRig& r, FakeClock&) { r.player.crash(); }, 0.5, 0, {64, 173, 47, 47}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(5000);
        WorldRig rig;
        c.setup(rig, clock);
        rig.player.setWindowScale(c.windowScale);
        rig.canvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        rig.player.render(Vec3(1500.0 * c.windowScale, 1090.0 * c.windowScale, 0.0));
        const SDL_Rect b = rig.canvas.paintedBounds(BACKGROUND);
        EXPECT_EQ(b.x, c.bounds.x);
        EXPECT_EQ(b.y, c.bounds.y);
        EXPECT_EQ(b.w, c.bounds.w);
        EXPECT_EQ(b.h, c.bounds.h);
        EXPECT_EQ(cellOfColor(rig.canvas.pixel(b.x + b.w / 2, b.y + b.h / 2), 12), c.cell);
    }
}

TEST(Player, ResetStartsANewRunAndKeepsTheAnimation)
{
    FakeClock clock(0);
    WorldRig rig;
    GPlayer& p = rig.player;
    clock.set(150);
    p.update(FRAME);
    clock.set(300);
    p.update(FRAME);
    rig.press(SDLK_DOWN);
    rig.press(SDLK_SPACE);
    rig.press(SDLK_UP);
    stepFrames(p, 10);
    p.addPoints(4);
    p.crash();
    stepFrames(p, 30);

    p.reset();
    expectOnLane(p, 1);
    EXPECT_EQ(p.getScreenPos().x, project(PLAYER_LANE_1).x);
    EXPECT_FALSE(p.isCrashed());
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isChangingLane());
    EXPECT_EQ(p.getMomentum(), 1.0);
    EXPECT_EQ(rig.score(), 0);
    EXPECT_EQ(p.getFrame(), 2);
    // The queued change was dropped with the rest.
    stepFrames(p, 30);
    expectOnLane(p, 1);
    rig.press(SDLK_SPACE);
    EXPECT_TRUE(p.isJumping());
}

TEST(Player, TheHighScoreGoesThroughToTheScoreKeeper)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    p.setHighScore(5);
    p.setHighScoreName("ZED");
    EXPECT_EQ(p.getHighScore(), 5);
    EXPECT_EQ(p.getHighScoreName(), "ZED");
    p.addPoints(4);
    EXPECT_FALSE(p.checkNewHighScore());
    p.addPoints(2);
    EXPECT_TRUE(p.checkNewHighScore());
    EXPECT_FALSE(p.checkNewHighScore());
}

TEST(Player, FreeReleasesEverythingAndCanBeCalledAgain)
{
    WorldRig rig;
    GPlayer& p = rig.player;
    p.free();
    EXPECT_EQ(p.getScore(), nullptr);
    p.free();
    p.render(FULL_WINDOW);
    p.renderStill(FULL_WINDOW);
    p.update(FRAME);
    p.crash();
    EXPECT_EQ(effectsPlaying(CRASH_MS), 0); // the sound was forgotten too
}

} // namespace
