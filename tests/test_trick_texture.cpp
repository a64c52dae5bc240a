// Point announcements: the three launch draws, both arcs with the bounce and the rest, the fade, and where they are
// drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Capture.h"
#include "MediaSession.h"
#include "SoftCanvas.h"
#include "TextPixels.h"
#include "app/Constants.h"
#include "media/UTexture.h"
#include "ui/TrickTexture.h"
#include "world/Projection.h"

namespace {

const SDL_Color WHITE = {255, 255, 255, 255};

// The three values a launch should draw, plus the number that should follow them in the generator.
struct Draws {
    int driftX, driftY, speed, next;
};

// What the launch should take from the generator for a seed, and the draw that should come after.
Draws expectedDraws(unsigned seed)
{
    // Leaves the generator moved on by four draws, so callers have to seed it again before
    // launching.
    srand(seed);
    Draws d;
    // Drift is -1, 0 or 1 on each axis, and the speed below is 50 to 99. Each draw has its own
    // statement, because the order of the calls decides which value goes where.
    d.driftX = rand() % 3 - 1;
    d.driftY = rand() % 3 - 1;
    d.speed = rand() % 50 + 50;
    d.next = rand();
    return d;
}

// The lowest red value on the canvas: with a solid glyph on white, this tells how opaque the text was drawn.
int darkestRed(const SoftCanvas& canvas, int w, int h)
{
    // Starts at the value of a white canvas, so 255 means that nothing darker was drawn.
    int darkest = 255;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) darkest = std::min(darkest, static_cast<int>(canvas.pixel(x, y).r));
    }
    return darkest;
}

// One announcement is launched again and again within a test, on a white canvas where its darkness
// can be read back. The fixture owns the font and the announcement only uses it, so teardown frees
// the announcement before closing the font.
class TrickTextureTest : public testing::Test {
protected:
    static constexpr int W = 300;
    static constexpr int H = 218;

    MediaSession media;
    SoftCanvas canvas{W, H};
    TTF_Font* font = nullptr;
    TrickTexture trick;

    void SetUp() override
    {
        // A large font gives glyphs with fully opaque middles, so the alpha can be read back.
        font = TTF_OpenFont("assets/font.ttf", 72);
        ASSERT_NE(font, nullptr);
        canvas.clear(255, 255, 255);
    }

    void TearDown() override
    {
        trick.free();
        // gtest runs TearDown even after a fatal failure in SetUp, so the font may be null here.
        if (font != nullptr) TTF_CloseFont(font);
    }

    // Seeding right before the load makes the draws repeatable. The assertion leaves only this
    // helper when it fails; the calling test carries on.
    void launch(unsigned seed, const Vec3& from, const std::string& text = "+")
    {
        srand(seed);
        ASSERT_TRUE(trick.load(canvas.renderer(), font, text, from));
    }

    // The same text drawn by hand at a given alpha and spot, for comparison with the announcement.
    void drawReference(const std::string& text, Uint8 alpha, int x, int y)
    {
        UTexture reference;
        reference.setRenderer(canvas.renderer());
        reference.setFont(font);
        ASSERT_TRUE(reference.loadFromRenderedText(text, TEXT_COLOR));
        // Alpha has an effect only when the texture is blended onto what lies beneath it.
        reference.setBlendMode(SDL_BLENDMODE_BLEND);
        reference.setAlpha(alpha);
        reference.render(x, y);
    }

    int drawnDarkness()
    {
        canvas.clear(255, 255, 255);
        // The canvas size is passed as the window size, so the projected point is scaled to fit
        // the canvas.
        trick.render(Vec3(W, H, 0));
        return darkestRed(canvas, W, H);
    }

    // Draws at 0, 0 because the darkest pixel depends on the alpha and not on where the text
    // stands.
    int referenceDarkness(Uint8 alpha)
    {
        canvas.clear(255, 255, 255);
        drawReference("+", alpha, 0, 0);
        return darkestRed(canvas, W, H);
    }
};

TEST_F(TrickTextureTest, LaunchTakesThreeDrawsInOrder)
{
    const Vec3 from(410.0, 665.0, 0.0);
    for (unsigned seed : {1u, 2u, 7u, 42u, 1234u, 99991u}) {
        const Draws d = expectedDraws(seed);
        trick.free();
        launch(seed, from);
        // Matches the fourth number of the sequence only if the launch used exactly three.
        EXPECT_EQ(rand(), d.next) << "seed " << seed << ": the launch took other than three draws";
        EXPECT_EQ(trick.getVelocity().x, d.driftX) << seed;
        EXPECT_EQ(trick.getVelocity().y, d.driftY) << seed;
        EXPECT_EQ(trick.getVelocity().z, d.speed) << seed;
        EXPECT_TRUE(trick.isAlive());
        EXPECT_FALSE(trick.hasBounced());
        EXPECT_EQ(trick.getAge(), 0.0);
        EXPECT_EQ(trick.getWorldPos().x, from.x);
        EXPECT_EQ(trick.getWorldPos().y, from.y);
    }
}

// The height is worked out from the age alone, so the launch height is lost at the first update.
// With dt 0.05 and speed 60 it is -0.5 + 3 = 2.5, whatever z the launch was given; with dt 0 it is
// 0 and not -3. Drift is added whole at each update, whatever dt is.
TEST_F(TrickTextureTest, FirstUpdateReplacesTheLaunchHeightAndDriftsOncePerUpdate)
{
    struct Case {
        double dt;
        double launchZ;
    };
    const Case cases[] = {{0.016, 0.0}, {0.05, 30.0}, {0.0, -3.0}, {0.25, 4.0}};
    for (const Case& c : cases) {
        const Vec3 from(500.0, 300.0, c.launchZ);
        trick.free();
        launch(11, from);
        const Vec3 v = trick.getVelocity();
        trick.update(c.dt);
        const Vec3 p = trick.getWorldPos();
        EXPECT_EQ(p.x, from.x + v.x) << "dt " << c.dt;
        EXPECT_EQ(p.y, from.y + v.y) << "dt " << c.dt;
        EXPECT_DOUBLE_EQ(p.z, -200.0 * c.dt * c.dt + v.z * c.dt) << "dt " << c.dt;
        trick.update(c.dt);
        EXPECT_EQ(trick.getWorldPos().x, from.x + 2 * v.x) << "the drift is per update, not per second";
    }
}

// Follows one announcement from launch to death at a fixed step and checks the landmarks of its flight.
TEST_F(TrickTextureTest, ArcsBouncesOnceAndRestsAtMinusFive)
{
    // A power of two, so the ages add up without rounding error.
    const double dt = 1.0 / 256.0;
    for (unsigned seed : {3u, 5u, 8u, 21u}) {
        trick.free();
        launch(seed, Vec3(600.0, 500.0, 0.0));
        const double v = trick.getVelocity().z;
        // The positive root of -200t² + vt = -5, the moment the first arc falls to -5. For v = 60
        // it is (60 + 87.18) / 400, about 0.368 s.
        const double bounceAge = (v + std::sqrt(v * v + 4000.0)) / 400.0;

        double firstPeak = -1e9, secondPeak = -1e9;
        // -1 stands for not seen yet, so each landmark is recorded once.
        double belowAt = -1.0, bouncedAt = -1.0, backDownAt = -1.0;
        int updates = 0;
        // The cap ends the loop if the announcement never dies; the checks after it then fail.
        while (trick.isAlive() && updates < 10000) {
            // Taken before the update, because the bounce depends on the height the previous
            // update left behind.
            const bool wasBelow = trick.getWorldPos().z < -5.0;
            const bool wasBounced = trick.hasBounced();
            trick.update(dt);
            ++updates;
            if (!trick.isAlive()) break;
            const double z = trick.getWorldPos().z;
            const double age = trick.getAge();
            if (!trick.hasBounced()) {
                firstPeak = std::max(firstPeak, z);
                if (z < -5.0 && belowAt < 0) belowAt = age;
                continue;
            }
            if (!wasBounced) {
                bouncedAt = age;
                EXPECT_TRUE(wasBelow) << "bounced before the height fell below -5";
                // The second arc starts at -5 with speed 100 and its own clock, which already
                // reads one step at this point.
                EXPECT_DOUBLE_EQ(z, -200.0 * dt * dt + 100.0 * dt - 5.0) << "the bounce update already climbs";
                EXPECT_EQ(trick.getVelocity().z, 100.0);
                continue;
            }
            // Until the first return to -5 the second arc is still in flight and its peak is
            // tracked. From the update after that the height has to be exactly -5.
            if (backDownAt < 0) {
                secondPeak = std::max(secondPeak, z);
                if (z <= -5.0) backDownAt = age;
            } else {
                EXPECT_EQ(z, -5.0) << "after the second arc the height rests at -5";
            }
        }
        EXPECT_FALSE(trick.isAlive()) << seed;
        // The arc peaks at t = v / 400 with height v² / 800, so 4.5 for v = 60. Sampling every
        // 1/256 s can miss the top by less than 0.001, well within 0.01.
        EXPECT_NEAR(firstPeak, v * v / 800.0, 0.01) << seed;
        EXPECT_LE(firstPeak, v * v / 800.0 + 1e-9) << seed;
        EXPECT_NEAR(belowAt, bounceAge, dt) << seed;
        EXPECT_NEAR(bouncedAt, belowAt + dt, 1e-9) << "the bounce comes at the next update";
        // 100² / 800 = 12.5 above the starting height of -5.
        EXPECT_NEAR(secondPeak, 7.5, 0.01) << seed;
        // The second arc is back at -5 after 100 / 200 = 0.5 s. One step is added because the
        // bounce update had already flown it.
        EXPECT_NEAR(backDownAt - bouncedAt + dt, 0.5, dt) << seed;
        // 1.8 s in 1/256 s steps is 460.8, so the 461st update is the first to see 1.8 or more; it kills.
        EXPECT_EQ(updates, 462) << seed;
    }
}

TEST_F(TrickTextureTest, NoDriftRisesAndFallsInPlace)
{
    // Find a seed whose first two draws give no drift.
    unsigned seed = 1;
    while (expectedDraws(seed).driftX != 0 || expectedDraws(seed).driftY != 0) ++seed;
    const Vec3 from(700.0, 400.0, 0.0);
    // Seeds again, since the search above left the generator further along.
    launch(seed, from);
    const Vec3 screenStart = project(from);
    // 100 steps of 0.016 make 1.6 s, so the announcement stays alive throughout and each update
    // really moves it.
    for (int i = 0; i < 100; ++i) {
        trick.update(0.016);
        EXPECT_EQ(trick.getWorldPos().x, from.x);
        EXPECT_EQ(trick.getWorldPos().y, from.y);
    }
    // Even the fastest launch, at 99, bounces near 0.54 s and lands again about 0.5 s later, so by
    // 1.6 s the height rests at -5, below the start at 0.
    EXPECT_NE(project(trick.getWorldPos()).y, screenStart.y) << "the height should still move it on screen";
}

// The age is tested before anything else in an update. The second update sees 0.9 and lives on;
// the third sees 1.8 and only marks the end, leaving age, position and alpha as they were.
TEST_F(TrickTextureTest, DiesAtExactlyOnePointEightWithoutMovingOrFading)
{
    launch(4, Vec3(300.0, 700.0, 0.0));
    trick.update(0.9);
    trick.update(0.9); // the age is now exactly 1.8
    ASSERT_EQ(trick.getAge(), 1.8);
    ASSERT_TRUE(trick.isAlive());
    const Vec3 before = trick.getWorldPos();
    const int darknessBefore = drawnDarkness();

    trick.update(0.5);
    EXPECT_FALSE(trick.isAlive());
    EXPECT_EQ(trick.getWorldPos().x, before.x);
    EXPECT_EQ(trick.getWorldPos().y, before.y);
    EXPECT_EQ(trick.getWorldPos().z, before.z);
    EXPECT_EQ(trick.getAge(), 1.8);
    EXPECT_EQ(drawnDarkness(), darknessBefore) << "the dying update changed the alpha";
}

TEST_F(TrickTextureTest, FadesByTheAgeBeforeEachUpdate)
{
    launch(6, Vec3(410.0, 665.0, 0.0));
    struct Step {
        double dt;
        Uint8 alpha; // 255 × (1 − age before the update / 1.8), truncated
    };
    // The ages before the updates are 0, 0.45, 0.9, 1.35 and 1.65. At 0.45 a quarter of the life
    // is gone: 255 * 0.75 = 191.25, cut to 191.
    const Step steps[] = {{0.45, 255}, {0.45, 191}, {0.45, 127}, {0.3, 63}, {0.1, 21}};
    for (const Step& s : steps) {
        trick.update(s.dt);
        ASSERT_TRUE(trick.isAlive());
        EXPECT_EQ(drawnDarkness(), referenceDarkness(s.alpha)) << "after age " << trick.getAge();
    }
    // The two neighbouring readings differ, so the check above can tell age-before from age-after.
    EXPECT_NE(referenceDarkness(63), referenceDarkness(21));
}

TEST_F(TrickTextureTest, DrawsCentredOnTheProjectedPoint)
{
    // The second size shrinks width and height by different factors, so mixing up the two axes
    // would move the text.
    const Vec3 windowSizes[] = {Vec3(W, H, 0), Vec3(W / 2.0, H / 3.0, 0)};
    for (const Vec3& size : windowSizes) {
        trick.free();
        launch(9, PLAYER_LANE_1, "+12");
        // The age before this update is 0, so the text is still fully opaque and can be matched by
        // a reference at alpha 255.
        trick.update(0.1);

        const Vec3 centre = canvasToWindow(project(trick.getWorldPos()), size);
        const UTexture* text = trick.getText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(textDifference(canvas.renderer(), *text, font, "+12", TEXT_COLOR), "");
        // Half the text size is taken off before the cut to whole pixels; cutting the centre first
        // could shift the result by one.
        const int x = static_cast<int>(centre.x - text->getWidth() / 2.0);
        const int y = static_cast<int>(centre.y - text->getHeight() / 2.0);

        canvas.clear(255, 255, 255);
        drawReference("+12", 255, x, y);
        const SDL_Rect expected = canvas.paintedBounds(WHITE);
        ASSERT_GT(expected.w, 0) << "the reference text fell outside the canvas";

        canvas.clear(255, 255, 255);
        trick.render(size);
        const SDL_Rect drawn = canvas.paintedBounds(WHITE);
        EXPECT_EQ(drawn.x, expected.x);
        EXPECT_EQ(drawn.y, expected.y);
        EXPECT_EQ(drawn.w, expected.w);
        EXPECT_EQ(drawn.h, expected.h);
    }
}

TEST_F(TrickTextureTest, WithoutAFontItStillLivesAndDiesButDrawsNothing)
{
    const Draws d = expectedDraws(17);
    // expectedDraws has used up its numbers, so the same seed is set again for the real launch.
    srand(17);
    bool loaded = true;
    const std::string out =
        captureStdout([&] { loaded = trick.load(canvas.renderer(), nullptr, "+2", Vec3(410.0, 665.0, 0.0)); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(out, "Attempted to render a text texture without initializing a font!\n"
                   "Failed to load TrickTexture text!\n");
    EXPECT_TRUE(trick.isAlive());
    EXPECT_EQ(trick.getVelocity().z, d.speed) << "the launch goes on after a failed text";

    // 2.0 s in total, past the 1.8 s life, so flight and death run their course without any text.
    for (int i = 0; i < 20; ++i) trick.update(0.1);
    EXPECT_FALSE(trick.isAlive());
    canvas.clear(255, 255, 255);
    trick.render(Vec3(W, H, 0));
    EXPECT_EQ(canvas.paintedBounds(WHITE).w, 0);

    // The second call must cope with a text that is already gone, and getText gives null from then
    // on.
    trick.free();
    trick.free();
    EXPECT_EQ(trick.getText(), nullptr);
}

} // namespace
