// Fullscreen and focus on the dummy video driver: the keys that switch it, the layout and clicks while it is
// on, the size chosen meanwhile, the settings file that brings it back, and a run that waits when the window
// loses the player.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "InputEvents.h"
#include "Pointer.h"
#include "PosixOnly.h"

namespace {

const char* const SETTINGS = "assets/settings.cfg";

SDL_Event altReturn(Uint8 repeat = 0)
{
    SDL_Event e = keyDown(SDLK_RETURN, repeat);
    e.key.keysym.mod = KMOD_LALT;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class FullscreenAndFocus : public ::testing::Test {
protected:
    UGame& game() { return h.game; }

    // The window pixel where the renderer draws a canvas point, from its own viewport and scale.
    std::pair<int, int> drawnAt(const Vec3& canvas) const
    {
        SDL_Renderer* r = h.window.getRenderer();
        SDL_Rect viewport{};
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetViewport(r, &viewport);
        SDL_RenderGetScale(r, &sx, &sy);
        return {static_cast<int>((viewport.x + canvas.x) * sx), static_cast<int>((viewport.y + canvas.y) * sy)};
    }

    std::pair<int, int> displaySize() const
    {
        SDL_DisplayMode mode{};
        SDL_GetDesktopDisplayMode(0, &mode);
        return {mode.w, mode.h};
    }

    FakeClock clock{CLOCK_START};
    GameHarness h;
};

TEST_F(FullscreenAndFocus, F11AndAltReturnSwitchAndTheLayoutIsTheLargeOneScaled)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    EXPECT_NE(h.loadOutput.find("No settings file (assets/settings.cfg), starting in a window."), std::string::npos)
        << h.loadOutput;
    EXPECT_FALSE(game().isFullscreen());

    for (const SDL_Event& toggle : {keyDown(SDLK_F11), altReturn()}) {
        h.send(toggle);
        ASSERT_TRUE(game().isFullscreen());
        EXPECT_EQ(h.pixelSize(), displaySize());
        EXPECT_TRUE(SDL_GetWindowFlags(h.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        int w = 0, hgt = 0;
        SDL_RenderGetLogicalSize(h.window.getRenderer(), &w, &hgt);
        EXPECT_EQ(std::make_pair(w, hgt), std::make_pair(1500, 1090));
        EXPECT_EQ(game().getScale(), 1.0);
        EXPECT_EQ(h.assets.readFile(SETTINGS), "fullscreen=1\n");

        // Any toggle key leaves again, back to the size chosen before, and nothing else happened.
        h.send(toggle.key.keysym.sym == SDLK_F11 ? altReturn() : keyDown(SDLK_F11));
        EXPECT_FALSE(game().isFullscreen());
        EXPECT_EQ(h.pixelSize(), std::make_pair(700, 508));
        EXPECT_DOUBLE_EQ(game().getScale(), 700.0 / 1500.0);
        EXPECT_EQ(h.assets.readFile(SETTINGS), "fullscreen=0\n");
        EXPECT_EQ(game().getState(), Menu);
    }
}

TEST_F(FullscreenAndFocus, AltReturnNeverStartsARunNorConfirmsAName)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    const GameState states[] = {Menu, NameEntry};
    for (GameState state : states) {
        game().setState(state);
        h.send(altReturn());
        h.send(altReturn(1)); // a held key's repeat neither flips back nor reaches the screen
        EXPECT_TRUE(game().isFullscreen());
        EXPECT_EQ(game().getState(), state);
        h.send(altReturn());
        EXPECT_FALSE(game().isFullscreen());
        EXPECT_EQ(game().getState(), state);
    }
    // Return alone still does its job.
    game().setState(Menu);
    h.send(keyDown(SDLK_RETURN));
    EXPECT_EQ(game().getState(), Playing);
}

TEST_F(FullscreenAndFocus, ClicksLandOnTheButtonsWhereTheyAreDrawn)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    h.send(keyDown(SDLK_F11));
    ASSERT_TRUE(game().isFullscreen());

    // The play button's canvas point, taken as a window pixel, misses it once the picture is scaled.
    h.send(pressAt(h.sdlWindow(), static_cast<int>(PLAY_BUTTON_CENTRE.x), static_cast<int>(PLAY_BUTTON_CENTRE.y)));
    EXPECT_EQ(game().getState(), Menu);

    const auto [x, y] = drawnAt(PLAY_BUTTON_CENTRE);
    h.send(pressAt(h.sdlWindow(), x, y));
    EXPECT_EQ(game().getState(), Playing);

    const auto [sx, sy] = drawnAt(SETTINGS_BUTTON_CENTRE);
    h.send(pressAt(h.sdlWindow(), sx, sy));
    EXPECT_EQ(game().getState(), PlayingSettings);
    const auto [lx, ly] = drawnAt(LARGE_BUTTON_CENTRE);
    h.send(pressAt(h.sdlWindow(), lx, ly));
    EXPECT_EQ(game().getSizeChoice(), Large);
}

// The whole drawn target, row by row, as ARGB: read with the letterbox off for a moment, as a read with it on
// would see only the picture.
std::vector<Uint32> wholeTarget(SDL_Renderer* renderer, int w, int h)
{
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_RenderSetLogicalSize(renderer, lw, lh);
    return pixels;
}

TEST_F(FullscreenAndFocus, TheBarsBesideThePictureAreBlackAndThePictureFillsTheRest)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    h.send(keyDown(SDLK_F11));
    ASSERT_TRUE(game().isFullscreen());
    const auto [w, hgt] = h.pixelSize();
    // The picture's pixel rectangle, a pixel in from each edge where rounding may blend bar and picture.
    const auto [left, top] = drawnAt(Vec3(0, 0, 0));
    const auto [right, bottom] = drawnAt(Vec3(1500, 1090, 0));
    ASSERT_TRUE(left > 1 || top > 1) << "this display leaves no bars: " << w << "x" << hgt;

    for (GameState screen : {Menu, Playing, MenuSettings}) {
        game().setState(screen);
        h.renderFrame();
        const std::vector<Uint32> pixels = wholeTarget(h.window.getRenderer(), w, hgt);
        int barPixels = 0, notBlack = 0, blackInPicture = 0;
        for (int y = 0; y < hgt; ++y) {
            for (int x = 0; x < w; ++x) {
                const Uint32 rgb = pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
                const bool inBar = x < left - 1 || x > right || y < top - 1 || y > bottom;
                const bool inPicture = x > left && x < right - 1 && y > top && y < bottom - 1;
                if (inBar) {
                    ++barPixels;
                    if (rgb != 0) ++notBlack;
                } else if (inPicture && (x == left + 1 || x == right - 2 || y == top + 1 || y == bottom - 2)) {
                    // the picture's own edge: drawn, not left to the bars' black
                    if (rgb == 0) ++blackInPicture;
                }
            }
        }
        EXPECT_GT(barPixels, 0) << screen;
        EXPECT_EQ(notBlack, 0) << "screen " << screen << ": bar pixels that are not black";
        EXPECT_EQ(blackInPicture, 0) << "screen " << screen << ": black pixels on the picture's edge";
    }
}

TEST_F(FullscreenAndFocus, SizesChosenInFullscreenWaitForItsEnd)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    h.send(keyDown(SDLK_F11));
    const auto full = h.pixelSize();

    h.send(keyDown(SDLK_2)); // on the menu
    EXPECT_EQ(game().getSizeChoice(), Medium);
    EXPECT_EQ(h.pixelSize(), full);
    EXPECT_EQ(game().getScale(), 1.0);
    game().setState(Playing);
    h.send(keyDown(SDLK_3));
    EXPECT_EQ(game().getSizeChoice(), Large);
    EXPECT_EQ(h.pixelSize(), full);
    EXPECT_EQ(game().getScale(), 1.0);

    h.send(keyDown(SDLK_F11));
    EXPECT_EQ(h.pixelSize(), std::make_pair(1500, 1090));
    EXPECT_EQ(game().getScale(), 1.0);
    h.send(keyDown(SDLK_1));
    EXPECT_EQ(h.pixelSize(), std::make_pair(700, 508));
}

struct StartCase {
    const char* name;
    bool present;
    std::string file;
    bool fullscreen;
    const char* message;
};

TEST_F(FullscreenAndFocus, TheSettingsFileBringsItBackAndABrokenOneMeansAWindow)
{
    const StartCase cases[] = {
        {"missing", false, "", false, "No settings file (assets/settings.cfg), starting in a window.\n"},
        {"on", true, "fullscreen=1\n", true, ""},
        {"on, edited by hand", true, "fullscreen=1\r\n", true, ""},
        {"off", true, "fullscreen=0\n", false, ""},
        {"empty", true, "", false,
         "Warning: The settings file (assets/settings.cfg) is broken, starting in a window.\n"},
        {"other value", true, "fullscreen=2\n", false,
         "Warning: The settings file (assets/settings.cfg) is broken, starting in a window.\n"},
        {"binary", true, std::string("\x01\x00\x00\x00", 4), false,
         "Warning: The settings file (assets/settings.cfg) is broken, starting in a window.\n"},
    };
    for (const StartCase& c : cases) {
        GameHarness run;
        if (c.present) run.assets.writeFile(SETTINGS, c.file);
        ASSERT_TRUE(run.load()) << c.name << run.loadOutput;
        EXPECT_EQ(run.game.isFullscreen(), c.fullscreen) << c.name;
        if (*c.message != '\0') {
            EXPECT_NE(run.loadOutput.find(c.message), std::string::npos) << c.name << ": " << run.loadOutput;
        } else {
            EXPECT_EQ(run.loadOutput.find("settings"), std::string::npos) << c.name << ": " << run.loadOutput;
        }
        // The save file keeps its own format whatever the settings say.
        run.close();
        EXPECT_EQ(run.assets.readFile("assets/save.bin").size(), 24u) << c.name;
    }
}

TEST_F(FullscreenAndFocus, AnUnwritableSettingsFileIsReportedAndTheSwitchStillWorks)
{
    POSIX_ONLY("symbolic links any player may make");
    // A file whose name leaves no room for a temporary one's beside it makes the write fail.
    ASSERT_TRUE(h.load()) << h.loadOutput;
    const std::string kept = h.assets.linkToLongestName(SETTINGS, SettingsFile::contents(false));
    const std::string out = captureStdout([&] { h.send(keyDown(SDLK_F11)); });
    EXPECT_EQ(out.rfind("Error: Unable to save settings file! ", 0), 0u) << out;
    EXPECT_TRUE(game().isFullscreen());
    EXPECT_EQ(h.assets.readFile(kept), SettingsFile::contents(false));
    EXPECT_TRUE(h.assets.temporariesOf(kept).empty());
}

struct FocusCase {
    const char* name;
    GameState from;
    SDL_WindowEventID what;
    GameState to;
};

TEST_F(FullscreenAndFocus, ARunWaitsInTheOverlayWhenTheWindowLosesThePlayer)
{
    ASSERT_TRUE(h.load()) << h.loadOutput;
    const FocusCase cases[] = {
        {"focus lost in a run", Playing, SDL_WINDOWEVENT_FOCUS_LOST, PlayingSettings},
        {"minimised in a run", Playing, SDL_WINDOWEVENT_MINIMIZED, PlayingSettings},
        {"hidden in a run", Playing, SDL_WINDOWEVENT_HIDDEN, PlayingSettings},
        {"focus gained in a run", Playing, SDL_WINDOWEVENT_FOCUS_GAINED, Playing},
        {"focus lost on the menu", Menu, SDL_WINDOWEVENT_FOCUS_LOST, Menu},
        {"focus lost after a run", GameOver, SDL_WINDOWEVENT_FOCUS_LOST, GameOver},
        {"focus lost in the name entry", NameEntry, SDL_WINDOWEVENT_FOCUS_LOST, NameEntry},
        {"focus lost in the overlay", PlayingSettings, SDL_WINDOWEVENT_FOCUS_LOST, PlayingSettings},
        {"minimised in the menu's overlay", MenuSettings, SDL_WINDOWEVENT_MINIMIZED, MenuSettings},
    };
    for (const FocusCase& c : cases) {
        game().setState(c.from);
        h.send(windowEvent(c.what));
        EXPECT_EQ(game().getState(), c.to) << c.name;
    }

    // The rider stays where he was until the player closes the overlay.
    game().setState(Playing);
    h.send(keyDown(SDLK_SPACE));
    game().update(0.1);
    h.send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    const Vec3 before = game().getPlayer()->getPos();
    for (int i = 0; i < 30; ++i) game().update(0.016);
    EXPECT_EQ(game().getPlayer()->getPos().z, before.z);
    h.send(keyDown(SDLK_ESCAPE));
    EXPECT_EQ(game().getState(), Playing);
    game().update(0.016);
    EXPECT_NE(game().getPlayer()->getPos().z, before.z);
}

} // namespace
