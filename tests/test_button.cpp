// Image buttons: where they sit, where they answer to presses at a smaller window, their click and their latch.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "AssetDir.h"
#include "Capture.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "Pointer.h"
#include "SoftCanvas.h"
#include "SoundFiles.h"
#include "app/Constants.h"
#include "media/UAudio.h"
#include "media/UButton.h"

namespace {

// Exercises an image button by drawing it on a software canvas and feeding it hand-made mouse
// events, then comparing painted rectangles, colours, click sounds and the click latch with
// expected values. The fixture writes its pictures and sounds first and loads the audio bank, and
// a test then loads the button before using it. Drawing goes through a canvas that is measured
// against a white background, while presses carry a separate hidden window. Reading the latch also
// clears it, so the order of presses and reads matters throughout.
const SDL_Color PLAIN = {30, 160, 60, 255};
const SDL_Color LEFT_FRAME = {200, 40, 40, 255};
const SDL_Color RIGHT_FRAME = {40, 40, 200, 255};
const SDL_Color BACKGROUND = {255, 255, 255, 255};

const double SMALL_SCALE = 700.0 / 1500.0;
// The height stays fractional, about 508.67, so both axes shrink by exactly 7/15 and the expected
// corners can be worked out from one factor.
const Vec3 SMALL_WINDOW(700.0, 1090.0 * 700.0 / 1500.0, 0.0);

// A 300x100 picture at scale 0.65 is 195x65, so centred here its corner is (652.5, 580.625).
const Vec3 PLAIN_CENTRE(750.0, 613.125, 0.0);

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string describe(const SDL_Rect& r)
{
    // Gives failure messages a compact form, such as "652,580 195x65".
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Each test gets a fresh fixture, so no latch, mute setting or playing sound is meant to carry
// over from one test to the next.
class Button : public testing::Test {
protected:
    Button() : mCanvas(1500, 1090), mWindow(SDL_CreateWindow("button", 0, 0, 1500, 1090, SDL_WINDOW_HIDDEN))
    {
        // The sound files must exist before loadMedia reads them at the end of this constructor.
        writeSoundFiles(mDir);
        writeFramePicture(mDir.path("assets/plain.png"), 300, 100, {PLAIN});
        // The two colours split the sheet into frames 200 pixels wide, left then right, so a
        // single pixel tells which one was drawn.
        writeFramePicture(mDir.path("assets/sheet.png"), 400, 90, {LEFT_FRAME, RIGHT_FRAME});
        mAudio.loadMedia();
    }

    // The body runs before any member is destroyed, so the button and the sounds are released
    // while the canvas and the media session still exist. The window is a raw pointer and has to
    // be destroyed by hand.
    ~Button() override
    {
        mButton.free();
        mAudio.free();
        SDL_DestroyWindow(mWindow);
    }

    void SetUp() override
    {
        // These checks are here because a fatal assertion cannot be used in a constructor; a
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(mSession.audioOpen());
        ASSERT_NE(mWindow, nullptr);
    }

    bool loadPlain(UAudio* audio)
    {
        return mButton.load(mCanvas.renderer(), "assets/plain.png", 0.65, audio, PLAIN_CENTRE);
    }

    template <class Draw>
    SDL_Rect drawn(Draw draw)
    {
        mCanvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        draw();
        // Presenting flushes the draws SDL has queued, so the pixels are complete before they are
        // measured.
        SDL_RenderPresent(mCanvas.renderer());
        // The bounds cover what differs from the background, so a picture must not be white; a
        // width of 0 means nothing was painted.
        return mCanvas.paintedBounds(BACKGROUND);
    }

    void press(int x, int y, const Vec3& windowSize, Uint8 button = SDL_BUTTON_LEFT)
    {
        mButton.handleEvent(pressAt(mWindow, x, y, button), windowSize);
    }

    // Members are destroyed in reverse order, so the directory and session declared first outlast
    // the canvas, audio and button that follow.
    AssetDir mDir;
    MediaSession mSession;
    SoftCanvas mCanvas;
    SDL_Window* mWindow;
    UAudio mAudio;
    UButton mButton;
};

TEST_F(Button, IsCentredByItsScaledSizeAndDrawnAtEveryWindowSize)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    struct Case {
        double windowScale;
        Vec3 windowSize;
        SDL_Rect expected;
    };
    // At the smaller window the corner (304.5, 270.96) is truncated and the size is 195x65 times 7/15.
    const std::vector<Case> cases = {
        {1.0, BASE_SIZE, {652, 580, 195, 65}},
        {SMALL_SCALE, SMALL_WINDOW, {304, 270, 91, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowScale);
        mButton.setWindowScale(c.windowScale);
        const SDL_Rect bounds = drawn([&] { mButton.render(c.windowSize); });
        EXPECT_TRUE(sameRect(bounds, c.expected)) << describe(bounds);
        // Bounds alone would accept any colour; a pixel five in from the corner shows that the
        // picture itself was drawn.
        EXPECT_TRUE(sameColor(mCanvas.pixel(c.expected.x + 5, c.expected.y + 5), PLAIN));
    }
}

TEST_F(Button, AnswersFromAFractionalLeftAndATruncatedTopWithFarEdgesInside)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    mButton.setWindowScale(SMALL_SCALE);
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // Left 304.5, right 395.5; top int(270.96) = 270, bottom 270 + 30.33.
    const std::vector<Case> cases = {
        {304, 285, false}, {305, 285, true}, {395, 285, true}, {396, 285, false},
        {350, 269, false}, {350, 270, true}, {350, 300, true}, {350, 301, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("press at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        press(c.x, c.y, SMALL_WINDOW);
        // Reading clears the latch, so a hit in one case cannot make the next one, such as 396
        // after 395, look like a hit.
        EXPECT_EQ(mButton.wasClicked(), c.hit);
    }
}

TEST_F(Button, APressClicksEveryTimeButLatchesOnce)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    EXPECT_FALSE(mButton.wasClicked());
    // An even number of presses, so a latch that flips instead of setting would read false.
    for (Uint8 which : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_LEFT}) {
        // Stops every channel, so the length measured below can only come from the press that
        // follows.
        Mix_HaltChannel(-1);
        press(700, 600, BASE_SIZE, which);
        EXPECT_EQ(playingEffectMs(), BUTTON_MS) << "button " << int(which);
    }
    // Four presses leave one latched click: the first read takes it and the second finds nothing.
    EXPECT_TRUE(mButton.wasClicked());
    EXPECT_FALSE(mButton.wasClicked());

    press(700, 600, BASE_SIZE);
    EXPECT_TRUE(mButton.wasClicked());
}

TEST_F(Button, WhileMutedAPressIsSilentButStillCounts)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    mAudio.toggleMute();
    press(700, 600, BASE_SIZE);
    EXPECT_EQ(playingEffectMs(), 0);
    EXPECT_TRUE(mButton.wasClicked());
}

TEST_F(Button, OnlyAPressCounts)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    // The position lies inside the button, so only the event type can be the reason these are
    // ignored.
    for (Uint32 type : {SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL, SDL_KEYDOWN}) {
        mButton.handleEvent(otherEventAt(mWindow, 700, 600, type), BASE_SIZE);
    }
    EXPECT_FALSE(mButton.wasClicked());
    EXPECT_EQ(playingEffectMs(), 0);
}

TEST_F(Button, ATwoFrameSheetShowsOneFrameButAnswersOverTheWholeSheet)
{
    // A 400x90 sheet centred at (750, 545) has its corner at (550, 500).
    ASSERT_TRUE(mButton.load(mCanvas.renderer(), "assets/sheet.png", 1.0, &mAudio, Vec3(750.0, 545.0, 0.0)));
    struct Case {
        bool selected;
        SDL_Color colour;
    };
    for (const Case& c : {Case{true, LEFT_FRAME}, Case{false, RIGHT_FRAME}}) {
        SCOPED_TRACE(c.selected ? "selected" : "not selected");
        const SDL_Rect bounds = drawn([&] { mButton.renderFrame(BASE_SIZE, c.selected); });
        // Both frames appear at the sheet's own corner at half its width, so choosing a frame
        // changes the colour but not the place.
        EXPECT_TRUE(sameRect(bounds, SDL_Rect{550, 500, 200, 90})) << describe(bounds);
        EXPECT_TRUE(sameColor(mCanvas.pixel(600, 540), c.colour));
    }
    const SDL_Rect whole = drawn([&] { mButton.render(BASE_SIZE); });
    EXPECT_TRUE(sameRect(whole, SDL_Rect{550, 500, 400, 90})) << describe(whole);

    // The right half is never drawn as a frame, yet it takes presses.
    press(900, 540, BASE_SIZE);
    EXPECT_TRUE(mButton.wasClicked());
    // The sheet spans 550 to 950 across, so 951 is just past its right edge, while 900 lies beyond
    // the drawn frame, which ends at 750.
    press(951, 540, BASE_SIZE);
    EXPECT_FALSE(mButton.wasClicked());
}

TEST_F(Button, WithoutAnAudioBankLoadReportsFalseButTheButtonIsPlaced)
{
    // The picture does load here; the missing bank alone makes the result false, so a false result
    // does not mean there is nothing to draw.
    EXPECT_FALSE(loadPlain(nullptr));
    const SDL_Rect bounds = drawn([&] { mButton.render(BASE_SIZE); });
    EXPECT_TRUE(sameRect(bounds, SDL_Rect{652, 580, 195, 65})) << describe(bounds);
    // Nothing to click with, but the press still registers.
    press(700, 600, BASE_SIZE);
    EXPECT_EQ(playingEffectMs(), 0);
    EXPECT_TRUE(mButton.wasClicked());
}

TEST_F(Button, APictureThatCannotLoadIsReportedAndLeavesAHarmlessButton)
{
    struct Case {
        const char* name;
        bool withRenderer;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"missing file", true, "assets/no_such_button.png"},
        {"not a picture", true, "assets/menu_mus.wav"},
        {"no renderer", false, "assets/plain.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UButton button;
        // Starts as true so that only a value returned by load can satisfy the check below.
        bool loaded = true;
        const std::string out = captureStdout([&] {
            loaded = button.load(c.withRenderer ? mCanvas.renderer() : nullptr, c.path, 0.65, &mAudio, PLAIN_CENTRE);
        });
        EXPECT_FALSE(loaded);
        // The texture's own line comes first, then the button's.
        const std::string ours = "Failed to load button texture!\n";
        // This must stop the test first: with shorter output the subtraction below would wrap
        // around and substr would throw.
        ASSERT_GT(out.size(), ours.size());
        EXPECT_EQ(out.substr(out.size() - ours.size()), ours) << out;
        // If the first newline is also the last character, only one line was printed.
        EXPECT_NE(out.find('\n'), out.size() - 1) << "the texture's message is missing: " << out;

        button.setWindowScale(SMALL_SCALE);
        drawn([&] {
            button.render(SMALL_WINDOW);
            button.renderFrame(SMALL_WINDOW, true);
        });
        button.handleEvent(pressAt(mWindow, 0, 0), SMALL_WINDOW);
        EXPECT_EQ(playingEffectMs(), 0) << "a failed button has no audio bank to click with";
        button.free();
        button.free();
    }
}

TEST_F(Button, FreeReleasesThePictureAndIsSafeTwice)
{
    ASSERT_TRUE(loadPlain(&mAudio));
    mButton.free();
    mButton.free();
    // Drawing after a release paints nothing, so the bounds are empty.
    EXPECT_EQ(drawn([&] { mButton.render(BASE_SIZE); }).w, 0);
    mButton.setWindowScale(SMALL_SCALE);
    press(700, 600, BASE_SIZE);
    EXPECT_FALSE(mButton.wasClicked());
    EXPECT_EQ(playingEffectMs(), 0);

    // Loading again after a release gives a working button.
    ASSERT_TRUE(loadPlain(&mAudio));
    press(700, 600, BASE_SIZE);
    EXPECT_TRUE(mButton.wasClicked());
}

} // namespace
