// The composed run backdrop and the skipped clear must not change a single pixel: every screen at the three
// sizes is drawn both ways (cleared, every layer every frame; and as the frame loop draws, through the composed
// layers, clouds drawn only where they show) on the software renderer, and again on OpenGL under X, and
// compared, also in the frames right after a change: a key, a size change, the overlay opening and closing,
// clouds entering and overlapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GameHarness.h"
#include "app/FrameDrawing.h"
#include "ui/LayerCache.h"

namespace {

const double FRAME_SECONDS = 0.016;

class FrameIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* expected = getenv("KELVARA_EXPECT_RENDERER");
        if (expected != nullptr && getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(h.load()) << h.loadOutput;
        // Run again on the renderer the game gets under X (see tests/CMakeLists.txt): SDL falls back to
        // another renderer without a word, which would make that run prove nothing.
        if (expected != nullptr) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(h.window.getRenderer(), &info);
            ASSERT_STREQ(info.name, expected);
        }
        srand(7);
    }

    // The new path is the frame loop's own drawing; the plain one clears and draws every layer, as the
    // design does. Leftovers of the previous frame in a colour the art never uses would show wherever the
    // new path skips the clear without a picture hiding it.
    std::vector<Uint32> drawAndRead(bool composing)
    {
        SDL_Renderer* renderer = h.window.getRenderer();
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        h.game.getBackground()->setComposing(composing);
        if (composing) {
            drawFrame(renderer, h.game);
        } else {
            SDL_SetRenderDrawColor(renderer, 211, 211, 211, 255);
            SDL_RenderClear(renderer);
            h.game.render();
        }
        int w = 0;
        int hgt = 0;
        SDL_GetRendererOutputSize(h.window.getRenderer(), &w, &hgt);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * hgt);
        SDL_RenderReadPixels(h.window.getRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
        return pixels;
    }

    // Draws the frame through the composed layers, then every layer plainly, and compares the two.
    void expectSameFrame(const std::string& what)
    {
        const std::vector<Uint32> composed = drawAndRead(true);
        const std::vector<Uint32> plain = drawAndRead(false);
        ASSERT_EQ(composed.size(), plain.size()) << what;
        size_t differing = 0;
        size_t first = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            if ((composed[i] & 0xFFFFFF) == (plain[i] & 0xFFFFFF)) continue;
            if (differing++ == 0) first = i;
        }
        const int w = static_cast<int>(h.window.getSize().x);
        EXPECT_EQ(differing, 0u) << what << " at size " << h.game.getSizeChoice() << ": first difference at ("
                                 << first % w << ", " << first / w << ") " << std::hex << composed[first] << " vs "
                                 << plain[first] << std::dec << " (" << differing << " pixels)";
    }

    void step(int frames, const std::string& what)
    {
        for (int i = 0; i < frames; ++i) {
            clock.advance(16);
            h.game.update(FRAME_SECONDS);
        }
        expectSameFrame(what);
    }

    // Clouds far enough along to be on screen, two of them overlapping and one just entering on the right.
    void bringClouds()
    {
        UBackground& sky = *h.game.getBackground();
        for (int i = 0; i < 3; ++i) sky.spawnCloud();
        sky.update(20.0);
        sky.spawnCloud();
        sky.update(0.5);
        sky.spawnCloud();
        sky.update(15.5);
    }

    FakeClock clock{CLOCK_START};
    GameHarness h;
};

TEST_F(FrameIdentity, EveryScreenAtEverySizeThroughChanges)
{
    const SDL_Keycode sizeKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_1};
    for (SDL_Keycode sizeKey : sizeKeys) {
        h.game.setState(Menu);
        h.send(keyDown(sizeKey));
        expectSameFrame("menu after a size key");
        h.send(keyDown(SDLK_ESCAPE));
        expectSameFrame("menu settings");
        h.send(keyDown(SDLK_ESCAPE));
        expectSameFrame("menu again");

        h.send(keyDown(SDLK_RETURN));
        expectSameFrame("first frame of a run");
        bringClouds();
        for (int i = 0; i < 6; ++i) startSpawnPeriod(clock, h.game);
        step(30, "a run with clouds and objects");
        h.send(keyDown(SDLK_SPACE));
        step(1, "a jump");
        h.send(keyDown(SDLK_ESCAPE));
        expectSameFrame("run settings");
        h.send(keyDown(SDLK_ESCAPE));
        step(1, "run resumed");
        h.game.getBackground()->update(60.0);
        step(1, "clouds gone");

        h.game.getPlayer()->crash();
        for (int i = 0; i < 25; ++i) h.game.update(FRAME_SECONDS);
        // The first frame of the end-of-run screen writes its line (and the high score once), so it is
        // drawn once before the two ways are compared.
        h.game.render();
        expectSameFrame("end of the run");
        h.game.setState(GameOver);
        bringClouds();
        step(1, "end of the run with clouds");
        h.send(keyDown(SDLK_ESCAPE));
        expectSameFrame("end-of-run settings");
        h.send(keyDown(SDLK_ESCAPE));
        h.game.setState(NameEntry);
        h.send(textInput("Q"));
        step(1, "name entry");
    }
}

// Once the end of a run stops changing, it is drawn from one kept picture with only the clouds' spots drawn
// again. Each change makes it draw plainly, then compose again: the frames are compared through all of it,
// and after each change the test checks that the kept picture really drew the frame once things settled
// (on OpenGL; SDL's software renderer keeps drawing it plainly).
TEST_F(FrameIdentity, TheKeptEndOfARunThroughChanges)
{
    UBackground& sky = *h.game.getBackground();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(h.window.getRenderer(), &info);
    const bool keeps = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // The first frame after a change draws plainly and notes what it drew; the next, drawing the same,
    // composes the kept picture; the one after copies it.
    auto settle = [&](const std::string& what) {
        step(1, what + ", the same again");
        step(1, what + ", kept");
        EXPECT_EQ(sky.drewCachedStill(), keeps) << what << " at size " << h.game.getSizeChoice() << " on " << info.name;
    };
    auto viaSettings = [&](SDL_Keycode key, const std::string& what) {
        h.send(keyDown(SDLK_ESCAPE));
        expectSameFrame(what + ": the overlay");
        if (key != SDLK_UNKNOWN) h.send(keyDown(key));
        h.send(keyDown(SDLK_ESCAPE));
        step(1, what + ": first frame back");
        settle(what);
    };

    auto crashAndSettle = [&](const std::string& what) {
        h.game.getPlayer()->crash();
        h.game.update(FRAME_SECONDS);
        // The first frame of the end-of-run screen writes its line (and the high score once).
        h.game.render();
        // The slope slides on for a third of a second after the crash: every frame changes, then none.
        for (int i = 0; i < 24; ++i) step(1, what + ": the slope coming to rest");
        EXPECT_EQ(sky.drewCachedStill(), keeps) << what << " never settled";
    };

    h.send(keyDown(SDLK_3));
    h.send(keyDown(SDLK_RETURN));
    for (int i = 0; i < 6; ++i) startSpawnPeriod(clock, h.game);
    step(30, "a run with objects");
    crashAndSettle("the end of the run");

    bringClouds();
    for (int i = 0; i < 4; ++i) step(1, "clouds drifting over the kept picture");
    EXPECT_EQ(sky.drewCachedStill(), keeps);
    sky.spawnCloud();
    sky.update(0.3);
    step(1, "a cloud entering");

    SDL_Event lost{};
    lost.type = SDL_RENDER_TARGETS_RESET;
    h.send(lost);
    step(1, "render targets lost");
    settle("render targets lost");

    viaSettings(SDLK_UNKNOWN, "the overlay opened and closed");
    const SDL_Keycode sizeKeys[] = {SDLK_2, SDLK_1, SDLK_3};
    for (SDL_Keycode key : sizeKeys) {
        viaSettings(key, "a size change");
        bringClouds();
        step(1, "clouds at the new size");
    }

    // The typed name is rendered again every frame once edited: the same line must still keep still.
    h.game.setState(NameEntry);
    step(1, "name entry");
    settle("name entry");
    const SDL_Event typing[] = {textInput("Q"), textInput("z"), keyDown(SDLK_BACKSPACE)};
    for (const SDL_Event& e : typing) {
        h.send(e);
        step(1, "the name edited");
        settle("the name edited");
    }
    h.send(keyDown(SDLK_RETURN));
    step(1, "the name entered");
    settle("the name entered");

    // The kept picture lives in the texture of the run's composed sky: the next run must get its sky back,
    // and the end of that run keep still again.
    h.clickAt(PLAY_AGAIN_BUTTON_CENTRE);
    expectSameFrame("the menu after playing again");
    h.send(keyDown(SDLK_RETURN));
    step(1, "the next run");
    bringClouds();
    step(1, "the next run with clouds");
    crashAndSettle("the end of the next run");
}

TEST(DisjointCover, CoversTheUnionOnceInsideTheWindow)
{
    struct Case {
        const char* name;
        std::vector<SDL_Rect> rects;
        int coveredArea;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"one", {{10, 10, 20, 30}}, 600},
        {"apart", {{0, 0, 10, 10}, {50, 30, 10, 10}}, 200},
        {"overlapping", {{0, 0, 20, 20}, {10, 10, 20, 20}}, 700},
        {"one inside another", {{0, 0, 40, 40}, {10, 10, 5, 5}}, 1600},
        {"the same twice", {{5, 5, 10, 10}, {5, 5, 10, 10}}, 100},
        {"cut by the window", {{-10, -10, 20, 20}, {95, 45, 20, 20}}, 100 + 25},
        {"wholly outside", {{200, 0, 10, 10}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> cover = LayerCache::disjointCover(c.rects, 100, 50);
        std::vector<int> hits(100 * 50, 0);
        for (const SDL_Rect& r : cover)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++hits[y * 100 + x];
        int area = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                bool inUnion = false;
                for (const SDL_Rect& r : c.rects)
                    inUnion = inUnion || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
                EXPECT_EQ(hits[y * 100 + x], inUnion ? 1 : 0) << c.name << " at " << x << "," << y;
                area += hits[y * 100 + x];
            }
        }
        EXPECT_EQ(area, c.coveredArea) << c.name;
    }
}

} // namespace
