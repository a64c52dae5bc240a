// The backdrop: its six pictures and their messages, where the menu, settings panel and clouds are drawn,
// the cloud spawn chances on the 4.5 s timer, and the clouds' drift and removal.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "Capture.h"
#include "FakeClock.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "SoftCanvas.h"
#include "ui/Cloud.h"
#include "ui/UBackground.h"

namespace {

// The colours differ from one another and from the white the canvas is cleared to, so a pixel's
// exact colour tells which picture, or which cloud frame, painted it.
const SDL_Color BACKGROUND = {200, 40, 40, 255};
const SDL_Color FOREGROUND = {40, 40, 200, 255};
const SDL_Color MENU_BACKGROUND = {120, 120, 20, 255};
const SDL_Color SETTINGS_MENU = {20, 120, 120, 255};
const SDL_Color MENU_TITLE = {150, 30, 150, 255};
const SDL_Color CLOUD_FRAMES[4] = {{250, 250, 240, 255}, {220, 230, 250, 255}, {90, 200, 90, 255}, {250, 180, 60, 255}};
const SDL_Color WHITE = {255, 255, 255, 255};

// colourBounds scans exactly this area, so the canvas it is given must be this size.
const int CANVAS_W = 1500;
const int CANVAS_H = 600;

void writeAllPictures(const AssetDir& dir)
{
    writeAssetPicture(dir, "assets/background_background.png", 100, 100, {BACKGROUND});
    writeAssetPicture(dir, "assets/background_foreground.png", 50, 50, {FOREGROUND});
    writeAssetPicture(dir, "assets/menu_background.png", 120, 80, {MENU_BACKGROUND});
    writeAssetPicture(dir, "assets/settings_menu.png", 200, 100, {SETTINGS_MENU});
    writeAssetPicture(dir, "assets/menu_title.png", 300, 100, {MENU_TITLE});
    writeAssetPicture(dir, "assets/clouds.png", 1280, 320,
                      {CLOUD_FRAMES[0], CLOUD_FRAMES[1], CLOUD_FRAMES[2], CLOUD_FRAMES[3]});
}

// The smallest rectangle holding every pixel of exactly one colour; w = 0 when there is none.
SDL_Rect colourBounds(const SoftCanvas& canvas, SDL_Color colour)
{
    // The minimums start past the far edges and the maximums at -1, so the first match sets all
    // four, and maxX is still below 0 when nothing matched.
    int minX = CANVAS_W, minY = CANVAS_H, maxX = -1, maxY = -1;
    for (int y = 0; y < CANVAS_H; ++y) {
        for (int x = 0; x < CANVAS_W; ++x) {
            if (!sameColor(canvas.pixel(x, y), colour)) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: a single matching pixel gives a 1 x 1 rectangle.
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void expectRect(const SDL_Rect& r, int x, int y, int w, int h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// A final newline adds no empty entry, so "a\nb\n" gives two lines; the count of messages relies
// on that.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The first seed whose first draw puts a cloud at this height.
unsigned seedForHeight(int y)
{
    unsigned seed = 1;
    // The search ends only for heights 0 to 271, the range of the remainder. It leaves the
    // generator one draw past the seed, so a caller must seed again with the result.
    for (;; ++seed) {
        srand(seed);
        if (rand() % 272 == y) return seed;
    }
}

class BackgroundTest : public testing::Test {
protected:
    MediaSession media;
    FakeClock clock{1000};
    AssetDir dir;
    SoftCanvas canvas{CANVAS_W, CANVAS_H};
    UBackground background;

    void SetUp() override
    {
        writeAllPictures(dir);
        canvas.clear(255, 255, 255);
    }

    // Textures belong to the canvas's renderer, so they are released here, before the fixture's
    // members are destroyed.
    void TearDown() override { background.free(); }

    // The assertion inside returns only from this helper, not from the calling test, though it
    // still marks the test as failed.
    void loadQuietly()
    {
        bool loaded = false;
        EXPECT_EQ(captureStdout([&] { loaded = background.load(canvas.renderer()); }), "");
        ASSERT_TRUE(loaded);
    }

    // Clearing first keeps colours from an earlier frame out of the measured bounds.
    void drawRun(const Vec3& windowSize)
    {
        canvas.clear(255, 255, 255);
        background.render(windowSize);
    }
};

TEST_F(BackgroundTest, MenuAndSettingsPanelAreDrawnInPlaceAtEveryWindowScale)
{
    loadQuietly();
    const Vec3 window(750, 545, 0);
    // The title's position follows the window size alone, while its size follows the scale, so its
    // corner is the same in both cases. The panel's corner is cut to whole pixels: 299.75 - 130/2
    // = 234.75 gives 234, and at half scale 299.75 - 65/2 = 267.25 gives 267.
    struct Case {
        double scale;
        SDL_Rect menu, title, settings;
    };
    // Title spot on the canvas: (750 − 300/2, 436 − 100/2) = (600, 386), which is (300, 193) in a half-size window.
    // Settings panel: 200 × 100 at its own scale 1.3, centred on (375, 299.75).
    const Case cases[] = {
        {1.0, {0, 0, 120, 80}, {300, 193, 300, 100}, {245, 234, 260, 130}},
        {0.5, {0, 0, 60, 40}, {300, 193, 150, 50}, {310, 267, 130, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        background.setWindowScale(c.scale);
        canvas.clear(255, 255, 255);
        background.renderMenu(window);
        expectRect(colourBounds(canvas, MENU_BACKGROUND), c.menu.x, c.menu.y, c.menu.w, c.menu.h);
        expectRect(colourBounds(canvas, MENU_TITLE), c.title.x, c.title.y, c.title.w, c.title.h);

        canvas.clear(255, 255, 255);
        background.renderSettings(window);
        // Measured as everything that is not white, so anything drawn besides the panel would
        // widen the rectangle.
        expectRect(canvas.paintedBounds(WHITE), c.settings.x, c.settings.y, c.settings.w, c.settings.h);

        drawRun(window);
        // The foreground hides the top left quarter, yet the bounds still start at 0, 0, because
        // the background shows along the top edge to its right and along the left edge below it.
        expectRect(colourBounds(canvas, BACKGROUND), 0, 0, static_cast<int>(100 * c.scale),
                   static_cast<int>(100 * c.scale));
        EXPECT_TRUE(sameColor(canvas.pixel(5, 5), FOREGROUND)) << "the foreground goes over the background";
    }
}

TEST_F(BackgroundTest, EachMissingPictureIsReportedAndTheOthersStillLoad)
{
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"background_background.png", "Failed to load background texture!"},
        {"background_foreground.png", "Failed to load foreground texture!"},
        {"menu_background.png", "Failed to load menu background texture!"},
        {"settings_menu.png", "Failed to load settings menu texture!"},
        {"menu_title.png", "Failed to load menu title texture!"},
        {"clouds.png", "Failed to load cloud texture!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AssetDir partial({c.file});
        writeAllPictures(partial);
        // The file is removed after writing, since writeAllPictures always creates all six.
        std::remove(partial.path(std::string("assets/") + c.file).c_str());
        UBackground broken;
        // Starts as true so that the check below proves load returned false.
        bool loaded = true;
        const auto out = lines(captureStdout([&] { loaded = broken.load(canvas.renderer()); }));
        EXPECT_FALSE(loaded);
        // One line comes from reading the image and names the file; the next says which texture is
        // lacking. Only the start of the first is compared, as more text may follow it.
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].rfind(std::string("unable to load image assets/") + c.file + "!", 0), 0u) << out[0];
        EXPECT_EQ(out[1], c.message);

        // Whatever failed draws nothing; everything else still draws, and a spawned cloud does not crash.
        broken.spawnCloud();
        const Vec3 window(750, 545, 0);
        // Tells whether a draw call leaves at least one pixel of the given colour on a freshly
        // cleared canvas.
        auto seen = [&](auto draw, SDL_Color colour) {
            canvas.clear(255, 255, 255);
            draw();
            return colourBounds(canvas, colour).w > 0;
        };
        auto run = [&] { broken.render(window); };
        auto menu = [&] { broken.renderMenu(window); };
        auto settings = [&] { broken.renderSettings(window); };
        const std::string file = c.file;
        // Each comparison expects the colour unless its own file is the missing one. With
        // clouds.png missing, all five must still be seen.
        EXPECT_EQ(seen(run, BACKGROUND), file != "background_background.png");
        EXPECT_EQ(seen(run, FOREGROUND), file != "background_foreground.png");
        EXPECT_EQ(seen(menu, MENU_BACKGROUND), file != "menu_background.png");
        EXPECT_EQ(seen(menu, MENU_TITLE), file != "menu_title.png");
        EXPECT_EQ(seen(settings, SETTINGS_MENU), file != "settings_menu.png");
        broken.free();
        broken.free();
    }
}

// Seeded: the chance at the 4.5 s wrap takes one draw; an odd one spawns, and the cloud takes two more.
TEST_F(BackgroundTest, ASpawnChanceComesAtEachWrapAndTakesTheStatedDraws)
{
    loadQuietly();
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        srand(seed);
        // The numbers are drawn ahead and the same seed is set again after loading, so the
        // background meets the same sequence: r1 decides the chance, r2 the height, r3 the frame.
        const int r1 = rand(), r2 = rand(), r3 = rand(), r4 = rand();
        UBackground fresh;
        // The clock is set before loading so that 1000 + 4500 falls exactly one period later.
        clock.set(1000);
        captureStdout([&] { fresh.load(canvas.renderer()); });

        srand(seed);
        clock.set(1000 + 4499);
        fresh.update(0.016); // the first update: the last phase is 0, so no chance and no draw
        EXPECT_TRUE(fresh.getClouds().empty());
        clock.set(1000 + 4500);
        fresh.update(0.25);

        const bool spawned = r1 % 2 == 1;
        ASSERT_EQ(fresh.getClouds().size(), spawned ? 1u : 0u);
        // The next number shows how many were used: after a spawn three are gone and r4 follows,
        // otherwise only r1 is gone and r2 follows.
        EXPECT_EQ(rand(), spawned ? r4 : r2) << "wrong number of draws";
        if (spawned) {
            const Cloud* cloud = fresh.getClouds()[0];
            EXPECT_EQ(cloud->getPos().y, r2 % 272);
            EXPECT_EQ(cloud->getFrame(), r3 % 4);
            EXPECT_EQ(cloud->getPos().x, 2100.0 - 40.0 * 0.25) << "it drifts in the update that spawns it";
        }
        fresh.update(0.016); // same phase: no new chance
        EXPECT_EQ(fresh.getClouds().size(), spawned ? 1u : 0u);
        fresh.free();
    }
}

TEST_F(BackgroundTest, FrameByFrameThereIsExactlyOneChancePerPeriod)
{
    for (unsigned seed : {10u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        // Three chances (at 4.5, 9 and 13.5 s) before 14 s; the clouds all live longer than that.
        srand(seed);
        // Replays the expected draws: one per chance, and two more, for height and frame, when it
        // is odd.
        size_t expectedClouds = 0;
        for (int chance = 0; chance < 3; ++chance) {
            if (rand() % 2 == 1) {
                rand();
                rand();
                ++expectedClouds;
            }
        }
        // Comparing the number after the last expected draw also catches an extra chance that came
        // out even, which would leave the cloud count unchanged.
        const int expectedNext = rand();

        UBackground fresh;
        clock.set(0);
        captureStdout([&] { fresh.load(canvas.renderer()); });
        srand(seed);
        // 4500 is not a multiple of 16, so a wrap falls between frames and must be noticed late:
        // the chances come at 4512, 9008 and 13504 ms.
        for (Uint32 t = 16; t <= 14000; t += 16) {
            clock.set(t);
            fresh.update(0.016);
        }
        EXPECT_EQ(fresh.getClouds().size(), expectedClouds);
        EXPECT_EQ(rand(), expectedNext);
        fresh.free();
    }
}

TEST_F(BackgroundTest, CloudsDriftAndLeaveInOrderOnceBelowMinus320)
{
    loadQuietly();
    // The clock stands still, so no spawn chance interferes.
    background.spawnCloud();
    const Cloud* first = background.getClouds()[0];
    // Drift is 40 units per second of the time passed in: 2100 - 40 * 30 = 900.
    background.update(30.0);
    EXPECT_EQ(first->getPos().x, 900.0);
    background.spawnCloud();
    background.spawnCloud();
    // Copied before the first cloud leaves, so the later comparison shows that the same two
    // objects remain, in the same order.
    const std::vector<Cloud*> later = {background.getClouds()[1], background.getClouds()[2]};

    background.update(30.5); // exactly -320: still there
    ASSERT_EQ(background.getClouds().size(), 3u);
    EXPECT_EQ(first->getPos().x, -320.0);
    EXPECT_TRUE(first->isAlive());

    // Another 0.04 units takes the first cloud to -320.04, past the limit. Its pointer is not used
    // after this.
    background.update(0.001);
    EXPECT_EQ(background.getClouds(), later);
    EXPECT_NEAR(later[0]->getPos().x, 2100.0 - 40.0 * 30.501, 1e-9);
}

TEST_F(BackgroundTest, ADeadCloudNoLongerMoves)
{
    Cloud cloud;
    srand(5);
    EXPECT_FALSE(cloud.init(nullptr)) << "no sheet";
    EXPECT_TRUE(cloud.isAlive());
    EXPECT_EQ(cloud.getPos().x, 2100.0);
    // 60.5 s moves it 2420 units to exactly -320, where it still lives; the next half second takes
    // it to -340.
    cloud.update(60.5);
    EXPECT_TRUE(cloud.isAlive());
    cloud.update(0.5);
    EXPECT_FALSE(cloud.isAlive());
    EXPECT_EQ(cloud.getPos().x, -340.0);
    cloud.update(10.0);
    EXPECT_EQ(cloud.getPos().x, -340.0);
}

// The offset uses half of the whole 1280 × 320 sheet, while one 320 × 320 frame is drawn.
TEST_F(BackgroundTest, CloudsAreDrawnFromTheirFrameOffsetByHalfTheWholeSheet)
{
    loadQuietly();
    // spawnCloud skips the odd or even chance, so the first draw after seeding is the height.
    srand(seedForHeight(100));
    background.spawnCloud();
    const Cloud* cloud = background.getClouds()[0];
    ASSERT_EQ(cloud->getPos().y, 100.0);
    const SDL_Color colour = CLOUD_FRAMES[cloud->getFrame()];

    // The corner is (2100 - 640, 100 - 160), so the right edge of the canvas leaves 40 columns and
    // the top cuts off 60 rows.
    drawRun(Vec3(1500, 1090, 0)); // at (1460, -60): only 40 × 260 of it is on the canvas
    expectRect(colourBounds(canvas, colour), 1460, 0, 40, 260);
    // No neighbouring frame of the sheet may show.
    for (int i = 0; i < 4; ++i) {
        if (i == cloud->getFrame()) continue;
        EXPECT_EQ(colourBounds(canvas, CLOUD_FRAMES[i]).w, 0) << "frame " << i;
    }

    background.update(27.5); // x 1000
    drawRun(Vec3(1500, 1090, 0));
    expectRect(colourBounds(canvas, colour), 360, 0, 320, 260);

    background.setWindowScale(0.5);
    drawRun(Vec3(750, 545, 0)); // (500 − 320, 50 − 80) at half size
    expectRect(colourBounds(canvas, colour), 180, 0, 160, 130);

    // Over the background and under the foreground: move it to x 640, drawn from the left edge.
    background.setWindowScale(1.0);
    // 9 s moves it 360 units, from 1000 to 640, and 640 - 640 puts its left edge at 0.
    background.update(9.0);
    drawRun(Vec3(1500, 1090, 0));
    // (75, 75) lies inside the 100-pixel background but outside the 50-pixel foreground, while
    // (10, 10) lies under all three layers.
    EXPECT_TRUE(sameColor(canvas.pixel(75, 75), colour)) << "the cloud should cover the background";
    EXPECT_TRUE(sameColor(canvas.pixel(10, 10), FOREGROUND)) << "the foreground should cover the cloud";
}

TEST_F(BackgroundTest, FreeLeavesNothingAndIsSafeTwice)
{
    loadQuietly();
    background.spawnCloud();
    background.spawnCloud();
    background.free();
    EXPECT_TRUE(background.getClouds().empty());
    background.free();
    background.render(Vec3(750, 545, 0));
    background.renderMenu(Vec3(750, 545, 0));
    background.renderSettings(Vec3(750, 545, 0));
    background.setWindowScale(2.0);
    // The canvas has not been cleared since SetUp, so this one check covers all three draw calls
    // above.
    EXPECT_EQ(canvas.paintedBounds(WHITE).w, 0);
}

} // namespace
