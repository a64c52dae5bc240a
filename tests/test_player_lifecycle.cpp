// The rider's life around the run: loading and its failures, the animation, drawing, reset and release.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Capture.h"
#include "FakeClock.h"
#include "WorldRig.h"
#include "app/Constants.h"
#include "world/Projection.h"

namespace {

// Puts the rider through loading with missing media, animation, drawing, reset and release,
// building a fresh rig or player for each test or table row so no state carries over. Two inputs
// drive him separately: the animation follows a fake clock, while motion follows the time step
// handed to update. The fake clock is therefore created before the rig, which makes the animation
// count from a known start, and it stands still unless a test moves it.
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
        // Locals are destroyed in reverse order, so the player, declared last, goes before the
        // sound, audio, canvas and media session it was given.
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
        // The loader's line is cut only when the output begins with it, up to and including the
        // first newline. With the picture present nothing is cut, so the sound failure is compared
        // whole.
        const std::string riderLines = out.rfind(loaderLine, 0) == 0 ? out.substr(out.find('\n') + 1) : out;
        EXPECT_EQ(riderLines, c.output);
        EXPECT_EQ(ok, c.output.empty());
        // A missing picture leaves lane and momentum at 0, while a missing sound still gives lane
        // 1 and momentum 1.0, although init returns false in both cases.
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

// A wrap shows as a reading, elapsed time modulo 300, that is lower than the one at the previous
// update. At 601 ms the reading is 1 after 150, so the frame steps; at 900 it is 0 after 1, so it
// steps again; at 1199 it is 299 and the frame holds.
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
    const Tick ticks[] = {{100, 0}, {299, 0},  {300, 2},  {450, 2},  {601, 1},
                          {900, 3}, {1199, 3}, {1250, 2}, {1400, 2}, {1500, 1}};
    for (const Tick& t : ticks) {
        clock.set(1000 + t.at);
        p.update(FRAME);
        EXPECT_EQ(p.getFrame(), t.frame) << "at " << t.at << " ms";
    }
}

// One state to draw: setup brings a new rider into it, cell is the expected index in the sheet,
// and bounds is the painted rectangle in window pixels.
struct DrawCase {
    const char* name;
    std::function<void(WorldRig&, FakeClock&)> setup;
    double windowScale;
    int cell;
    SDL_Rect bounds;
};

// The riding bounds centre the cell on his point and stand it on top: 174.38 - 47.36 = 127.02 and
// 440.03 - 94.72 = 345.31, truncated to 127 and 345. The crashed pose truncates before
// subtracting, giving 440 - 94 = 346, and at half size 87 - 23 = 64 instead of 63.
TEST(Player, DrawsTheCellForHisStateWithHisFeetOnHisPoint)
{
    auto none = [](WorldRig&, FakeClock&) {};
    // A step needs a reading past 0 and then a wrap.
    auto stepAnimation = [](WorldRig& r, FakeClock& clock) {
        clock.advance(150);
        // A zero time step lets the animation read the clock without moving the rider, so the
        // expected bounds stay the same.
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
         1.0,
         5,
         {127, 345, 94, 94}},
        {"changing lane down", [](WorldRig& r, FakeClock&) { r.press(SDLK_DOWN); }, 1.0, 6, {127, 345, 94, 94}},
        {"changing lane up", [](WorldRig& r, FakeClock&) { r.press(SDLK_UP); }, 1.0, 7, {127, 345, 94, 94}},
        {"grinding",
         [&](WorldRig& r, FakeClock& clock) {
             // Stepping to frame 2 first proves that the rail's cell 9 replaces the riding frame;
             // the crashed case uses the same step to show cell 0 winning.
             stepAnimation(r, clock);
             r.player.setOnFeature(true, FEATURE_RAIL);
         },
         1.0,
         9,
         {127, 345, 94, 94}},
        {"on a ramp",
         [](WorldRig& r, FakeClock&) { r.player.setOnFeature(true, FEATURE_RAMP); },
         1.0,
         0,
         {127, 345, 94, 94}},
        // The still pose truncates each term on its own: one pixel lower here.
        {"crashed",
         [&](WorldRig& r, FakeClock& clock) {
             stepAnimation(r, clock);
             r.player.crash();
         },
         1.0,
         0,
         {127, 346, 94, 94}},
        {"riding at half size", none, 0.5, 0, {63, 172, 47, 47}},
        {"crashed at half size", [](WorldRig& r, FakeClock&) { r.player.crash(); }, 0.5, 0, {64, 173, 47, 47}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(5000);
        WorldRig rig;
        c.setup(rig, clock);
        // The scale and the window size passed to render must agree, so both come from the same
        // factor.
        rig.player.setWindowScale(c.windowScale);
        rig.canvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        rig.player.render(Vec3(1500.0 * c.windowScale, 1090.0 * c.windowScale, 0.0));
        const SDL_Rect b = rig.canvas.paintedBounds(BACKGROUND);
        EXPECT_EQ(b.x, c.bounds.x);
        EXPECT_EQ(b.y, c.bounds.y);
        EXPECT_EQ(b.w, c.bounds.w);
        EXPECT_EQ(b.h, c.bounds.h);
        // Each cell of the sheet has its own colour, so the pixel in the middle of the painted
        // area tells which of the 12 was drawn.
        EXPECT_EQ(cellOfColor(rig.canvas.pixel(b.x + b.w / 2, b.y + b.h / 2), 12), c.cell);
    }
}

// When reset comes, 40 frames of 16 ms make 0.64 s, short of the 0.736 s a plain jump lasts. He is
// still airborne, crashed and out of momentum, with the upward change still queued, so reset has
// all of these to clear. The clock stays at 300 after the one step, which is why frame 2 must
// survive.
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
    // A crashed rider ignores space on the snow, so this jump shows that input works again.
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
    // The same 6 points count as a new high score once; asking again returns false.
    EXPECT_FALSE(p.checkNewHighScore());
}

// After free the score keeper is gone and getScore returns null, yet drawing, updating and
// crashing must still be harmless calls.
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
