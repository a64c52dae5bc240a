// A long random session with the real game object: every kind of input it handles, on every screen and
// window size, with frame gaps from nothing to several seconds. Run in the sanitized build it also proves
// that no input sequence touches freed or stray memory; at the end nothing may have piled up or leaked.
//
// Replay a failure with KELVARA_SOAK_SEED=<seed>; KELVARA_SOAK_FRAMES changes the length.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace {

const unsigned DEFAULT_SEED = 20261216;
const long DEFAULT_FRAMES = 100000;
const long RENDER_STRIDE = 12;
// A size change decodes and fits every picture again: a restless player changes size every few seconds,
// not every second, and the session keeps to that so it spends its time on everything else too.
const long SIZE_QUIET_FRAMES = 240;
// BUTTONS from this index on are the three size buttons.
const size_t FIRST_SIZE_BUTTON = 3;

struct RenderKey {
    GameState state;
    int width;
    bool operator==(const RenderKey& o) const { return state == o.state && width == o.width; }
};

unsigned long envNumber(const char* name, unsigned long fallback)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::strtoul(value, nullptr, 10);
}

// A press lands anywhere, or exactly on and beside the edges of a button or the sound icon, where the
// rounding of the hit tests decides.
struct ButtonSpot {
    Vec3 centre; // canvas units
    const char* picture;
    double scale;
    bool twoFrameSheet;
};

const ButtonSpot BUTTONS[] = {
    {PLAY_BUTTON_CENTRE, "assets/play_button.png", 1.3, false},
    {PLAY_AGAIN_BUTTON_CENTRE, "assets/playagain_button.png", 0.65, false},
    {SETTINGS_BUTTON_CENTRE, "assets/settings_button.png", 0.33, false},
    {SMALL_BUTTON_CENTRE, "assets/small_size_button.png", 1.0, true},
    {MEDIUM_BUTTON_CENTRE, "assets/medium_size_button.png", 1.0, true},
    {LARGE_BUTTON_CENTRE, "assets/large_size_button.png", 1.0, true},
};

struct Extent {
    double halfW; // canvas units
    double halfH;
};

std::vector<Extent> buttonExtents()
{
    std::vector<Extent> extents;
    for (const ButtonSpot& b : BUTTONS) {
        SDL_Surface* picture = IMG_Load(b.picture);
        if (picture == nullptr) {
            extents.push_back({100.0, 50.0});
            continue;
        }
        extents.push_back({picture->w * b.scale / 2.0, picture->h * b.scale / 2.0});
        SDL_FreeSurface(picture);
    }
    return extents;
}

struct Counts {
    long frames = 0;
    long rendered = 0;
    long events = 0;
    long keys = 0;
    long texts = 0;
    long presses = 0;
    long edgePresses = 0;
    long quits = 0;
    long stalls = 0; // frames with dt of a second or more
    long framesIn[7] = {};
    long framesAtSize[3] = {};
    long sizeChanges = 0;
    int lastWidth = 0;
    size_t maxSlopeObjects = 0;
    size_t maxClouds = 0;
    size_t maxAnnouncements = 0;
};

class InputStream {
public:
    InputStream(unsigned seed, GameHarness& h) : mRng(seed), mHarness(h), mExtents(buttonExtents()) {}

    // 0 to 3 events for one frame, as a restless player with a mouse and a keyboard would send them.
    std::vector<SDL_Event> frameEvents(Counts& counts)
    {
        ++mFrame;
        std::vector<SDL_Event> events;
        const int n = pick({60, 30, 8, 2});
        for (int i = 0; i < n; ++i) events.push_back(nextEvent(counts));
        return events;
    }

    // Seconds: mostly a normal frame, sometimes none at all, now and then a long stall.
    double nextDt(Counts& counts)
    {
        double dt = 0.0;
        switch (pick({70, 8, 16, 5, 1})) {
        case 0: dt = uniform(0.010, 0.020); break;
        case 1: dt = 0.0; break;
        case 2: dt = uniform(0.0, 0.25); break;
        case 3: dt = uniform(0.25, 2.0); break;
        default: dt = uniform(2.0, 6.0); break;
        }
        if (dt >= 1.0) ++counts.stalls;
        return dt;
    }

private:
    SDL_Event nextEvent(Counts& counts)
    {
        ++counts.events;
        switch (pick({30, 4, 10, 16, 4, 1, 2})) {
        case 0: ++counts.keys; return key(true);
        case 1: ++counts.keys; return keyUp();
        case 2: ++counts.texts; return text();
        case 3: ++counts.presses; return press(counts);
        case 4: return motionOrRelease();
        case 5: ++counts.quits; return quit();
        default: return windowEvent();
        }
    }

    SDL_Event key(bool down)
    {
        // Space and the arrows most, so runs are ridden; the large sizes least, so most frames draw small.
        static const SDL_Keycode keys[] = {SDLK_SPACE, SDLK_UP, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE,
                                           SDLK_1,     SDLK_2,  SDLK_3,    SDLK_a,      SDLK_F1,     SDLK_LEFT};
        static const int weights[] = {24, 14, 14, 10, 6, 6, 10, 1, 1, 4, 1, 2};
        const std::vector<int> odds(std::begin(weights), std::end(weights));
        SDL_Keycode k = keys[pick(odds)];
        while (down && isSizeKey(k) && !sizeMayChange()) k = keys[pick(odds)];
        return keyDown(k, static_cast<Uint8>(pick({85, 15})));
    }

    static bool isSizeKey(SDL_Keycode k) { return k == SDLK_1 || k == SDLK_2 || k == SDLK_3; }

    // True at most once per SIZE_QUIET_FRAMES: the caller then sends a size key or aims at a size button.
    bool sizeMayChange()
    {
        if (mFrame < mSizeQuietUntil) return false;
        mSizeQuietUntil = mFrame + SIZE_QUIET_FRAMES;
        return true;
    }

    // Any button, but a size button only when the size may change.
    size_t pickButton()
    {
        const size_t i = static_cast<size_t>(below(std::size(BUTTONS)));
        if (i < FIRST_SIZE_BUTTON || sizeMayChange()) return i;
        return static_cast<size_t>(below(FIRST_SIZE_BUTTON));
    }

    SDL_Event keyUp()
    {
        SDL_Event e = key(false);
        e.type = SDL_KEYUP;
        e.key.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        return e;
    }

    // One to four bytes of any value but NUL, so letters, digits and bytes above 127 all arrive first.
    SDL_Event text()
    {
        char bytes[5] = {};
        const int n = 1 + pick({70, 15, 10, 5});
        for (int i = 0; i < n; ++i) {
            bytes[i] = pick({50, 50}) == 0 ? static_cast<char>('a' + below(26)) : static_cast<char>(1 + below(255));
        }
        return textInput(bytes);
    }

    SDL_Event press(Counts& counts)
    {
        int x = 0;
        int y = 0;
        const auto [w, h] = mHarness.pixelSize();
        switch (pick({35, 25, 30, 10})) {
        case 0: // anywhere in the window
            x = below(w);
            y = below(h);
            break;
        case 1: { // right on a button's centre
            const Vec3 p = canvasToWindow(BUTTONS[pickButton()].centre, mHarness.window.getSize());
            x = static_cast<int>(p.x);
            y = static_cast<int>(p.y);
            break;
        }
        case 2: // on or one pixel beside a button's edge
            ++counts.edgePresses;
            buttonEdge(x, y);
            break;
        default: // around the sound icon's square, at the top-left corner or under the settings panel
            ++counts.edgePresses;
            x = pick({50, 50}) == 0 ? below(100) - 2 : static_cast<int>(18.0 * w / 32) + below(120) - 60;
            y = pick({50, 50}) == 0 ? below(100) - 2 : static_cast<int>(21.0 * h / 32) + below(120) - 60;
            break;
        }
        static const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
        SDL_WarpMouseInWindow(mHarness.sdlWindow(), x, y);
        SDL_Event e = mouseDown();
        e.button.button = buttons[pick({80, 15, 5})];
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    void buttonEdge(int& x, int& y)
    {
        const size_t i = pickButton();
        const Vec3 size = mHarness.window.getSize();
        const double scale = size.x / BASE_SIZE.x;
        const Extent& ext = mExtents[i];
        const Vec3 c = BUTTONS[i].centre;
        const double left = (c.x - ext.halfW) * scale;
        const double right = (c.x + ext.halfW) * scale;
        const double top = (c.y - ext.halfH) * scale;
        const double bottom = (c.y + ext.halfH) * scale;
        const int offset = below(3) - 1;
        if (pick({50, 50}) == 0) {
            x = static_cast<int>(pick({50, 50}) == 0 ? left : right) + offset;
            y = static_cast<int>(uniform(top, bottom));
        } else {
            x = static_cast<int>(uniform(left, right));
            y = static_cast<int>(pick({50, 50}) == 0 ? top : bottom) + offset;
        }
    }

    SDL_Event motionOrRelease()
    {
        SDL_Event e{};
        e.type = pick({50, 30, 20}) == 0 ? SDL_MOUSEMOTION : (pick({50, 50}) == 0 ? SDL_MOUSEBUTTONUP : SDL_MOUSEWHEEL);
        if (e.type == SDL_MOUSEWHEEL) e.wheel.y = below(3) - 1;
        return e;
    }

    static SDL_Event quit()
    {
        SDL_Event e{};
        e.type = SDL_QUIT;
        return e;
    }

    SDL_Event windowEvent()
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(below(16));
        return e;
    }

    int pick(const std::vector<int>& weights)
    {
        std::discrete_distribution<int> d(weights.begin(), weights.end());
        return d(mRng);
    }

    int below(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(mRng)); }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(mRng); }

    std::mt19937 mRng;
    long mFrame = 0;
    long mSizeQuietUntil = 0;
    GameHarness& mHarness;
    std::vector<Extent> mExtents;
};

size_t slopeObjects(const UGame& game)
{
    return game.getRocks().size() + game.getTrees().size() + game.getStreams().size() + game.getRamps().size() +
           game.getRails().size();
}

int sizeIndex(int width)
{
    switch (width) {
    case 700: return 0;
    case 1100: return 1;
    case 1500: return 2;
    default: return -1;
    }
}

void record(const GameHarness& h, Counts& counts)
{
    const UGame& game = h.game;
    ++counts.framesIn[game.getState()];
    const int width = h.pixelSize().first;
    ++counts.framesAtSize[sizeIndex(width)];
    if (counts.lastWidth != 0 && width != counts.lastWidth) ++counts.sizeChanges;
    counts.lastWidth = width;
    counts.maxSlopeObjects = std::max(counts.maxSlopeObjects, slopeObjects(game));
    counts.maxClouds = std::max(counts.maxClouds, game.getBackground()->getClouds().size());
    counts.maxAnnouncements = std::max(counts.maxAnnouncements, game.getPlayer()->getScore()->getTricks().size());
}

void printCounts(unsigned seed, const Counts& c)
{
    printf("soak seed %u: %ld frames (%ld drawn), %ld events (%ld keys, %ld texts, %ld presses of which %ld on edges, "
           "%ld quit "
           "requests), %ld stalls of a second or more\n",
           seed, c.frames, c.rendered, c.events, c.keys, c.texts, c.presses, c.edgePresses, c.quits, c.stalls);
    printf("frames per screen:");
    for (long n : c.framesIn) printf(" %ld", n);
    printf("; per window size: %ld %ld %ld (%ld size changes)\n", c.framesAtSize[0], c.framesAtSize[1],
           c.framesAtSize[2], c.sizeChanges);
    printf("most alive at once: %zu slope objects, %zu clouds, %zu announcements\n", c.maxSlopeObjects, c.maxClouds,
           c.maxAnnouncements);
}

TEST(Soak, ARandomSessionOnEveryScreenEndsCleanAndBounded)
{
    const unsigned seed = static_cast<unsigned>(envNumber("KELVARA_SOAK_SEED", DEFAULT_SEED));
    const long frames = static_cast<long>(envNumber("KELVARA_SOAK_FRAMES", DEFAULT_FRAMES));
    // Printed first, so a run that a sanitizer stops can still be replayed.
    printf("soak seed %u (replay with KELVARA_SOAK_SEED=%u)\n", seed, seed);
    fflush(stdout);
    SCOPED_TRACE("soak seed " + std::to_string(seed));

    FakeClock clock(CLOCK_START);
    GameHarness h;
    ASSERT_TRUE(h.load()) << h.loadOutput;
    // The game seeds rand from the calendar; the replay needs the spawns and clouds of this seed.
    srand(seed);
    InputStream input(seed, h);
    Counts counts;
    RenderKey lastRendered{static_cast<GameState>(-1), 0};

    for (long frame = 0; frame < frames; ++frame) {
        for (const SDL_Event& e : input.frameEvents(counts)) {
            // A quit request is reported and otherwise ignored: the session goes on.
            const bool quit = h.send(e);
            ASSERT_EQ(quit, e.type == SDL_QUIT) << "frame " << frame;
        }
        const double dt = input.nextDt(counts);
        clock.advance(static_cast<Uint32>(dt * 1000.0));
        h.game.update(dt);
        // Drawing is what costs: every twelfth frame, and every frame that shows a new screen or size.
        const RenderKey shown{h.game.getState(), h.pixelSize().first};
        if (frame % RENDER_STRIDE == 0 || !(shown == lastRendered)) {
            h.renderFrame();
            SDL_RenderPresent(h.window.getRenderer());
            lastRendered = shown;
            ++counts.rendered;
        }

        ++counts.frames;
        ASSERT_GE(h.game.getState(), Menu) << "frame " << frame;
        ASSERT_LE(h.game.getState(), NameEntry) << "frame " << frame;
        ASSERT_LE(h.game.getNameInput().size(), 3u) << "frame " << frame;
        ASSERT_GE(sizeIndex(h.pixelSize().first), 0) << "frame " << frame << ", width " << h.pixelSize().first;
        record(h, counts);
    }
    printCounts(seed, counts);

    // Every screen and every window size had its share of the session.
    for (int state = Menu; state <= NameEntry; ++state) EXPECT_GT(counts.framesIn[state], 0) << "screen " << state;
    for (long n : counts.framesAtSize) EXPECT_GT(n, 0);
    EXPECT_GT(counts.stalls, 0);

    // Objects arrive at most three per 600 ms and pass behind the rider within seconds; announcements go after
    // 1.8 s. A cloud crosses the sky in about a minute and comes at most once per 4.5 s of clock, plus one on
    // each return to a moving screen: nothing may pile up over a long session.
    EXPECT_LE(counts.maxSlopeObjects, 40u);
    EXPECT_LE(counts.maxClouds, 40u);
    EXPECT_LE(counts.maxAnnouncements, 40u);

    // What the session ends with is what the save file gets, whole and readable.
    const int highScore = h.game.getPlayer()->getHighScore();
    const std::string holder = h.game.getPlayer()->getHighScoreName();
    ASSERT_EQ(holder.size(), 3u);
    h.close();
    const std::string saved = h.assets.readFile("assets/save.bin");
    ASSERT_EQ(saved.size(), 24u);
    Sint32 fields[6];
    for (int i = 0; i < 6; ++i) {
        Uint32 bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<Uint32>(static_cast<Uint8>(saved[4 * i + b])) << (8 * b);
        fields[i] = static_cast<Sint32>(bits);
    }
    EXPECT_GE(fields[0], 0);
    EXPECT_LE(fields[0], 2);
    EXPECT_EQ(fields[1], highScore);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[2 + i], static_cast<signed char>(holder[i]));
    EXPECT_TRUE(fields[5] == 0 || fields[5] == 1);
}

} // namespace
