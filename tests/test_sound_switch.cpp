// The speaker icon: where it is drawn, where it answers to presses, and what a press does to the sound.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "AssetDir.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "Pointer.h"
#include "SoftCanvas.h"
#include "SoundFiles.h"
#include "media/UAudio.h"
#include "media/USound.h"
#include "media/UTexture.h"

namespace {

// Each frame of the sheet has its own flat colour, so reading one pixel inside the icon tells
// which frame was drawn. Both colours differ from BACKGROUND, which lets the painted bounds be
// measured too.
const SDL_Color SOUND_ON_FRAME = {200, 40, 40, 255};
const SDL_Color MUTED_FRAME = {40, 40, 200, 255};
const SDL_Color BACKGROUND = {255, 255, 255, 255};

// The window at 700 pixels wide: window scale 700/1500.
const double WINDOW_SCALE = 700.0 / 1500.0;
// The height works out to 508.67, which is why the canvas and the window below use the whole
// number 509.
const Vec3 WINDOW_SIZE(700.0, 1090.0 * 700.0 / 1500.0, 0.0);

// A 260x130 two-frame sheet at scale 0.7 (182x91 after scale) in that window: the icon's corner is at
// (int(393.75 - 42.47), int(333.81 - 21.23)), it is drawn 130 * 0.7 * 700/1500 = 42 pixels square,
// and it answers to presses over 91 x 91 pixels from that corner.
const int ICON_X = 351;
const int ICON_Y = 312;
const int DRAWN_SIDE = 42;
const int CLICK_SIDE = 91;

// Holds one icon, one sound bank and the switch that borrows both. Members are built in
// declaration order, so the folder and the media session exist before the canvas and the window.
// They are destroyed in reverse, so the switch goes before the things it points to.
class SoundSwitch : public testing::Test {
protected:
    SoundSwitch() : mCanvas(700, 509), mWindow(SDL_CreateWindow("sound switch", 0, 0, 700, 509, SDL_WINDOW_HIDDEN))
    {
        // The files have to be on disk before loadFromFile and loadMedia run further down.
        writeSoundFiles(mDir);
        writeFramePicture(mDir.path("assets/sound_icon.png"), 260, 130, {SOUND_ON_FRAME, MUTED_FRAME});
        mIcon.setRenderer(mCanvas.renderer());
        mIcon.loadFromFile("assets/sound_icon.png");
        // 260 x 130 becomes 182 x 91 here. The window scale set next affects the drawn size but
        // not getWidth, which SetUp still expects to be 182.
        mIcon.setScale(0.7);
        mIcon.setWindowScale(WINDOW_SCALE);
        mAudio.loadMedia();
    }

    ~SoundSwitch() override
    {
        // The borrower lets go first, then the bank and the icon. The icon is freed while the
        // canvas still holds its renderer, because SDL textures do not outlive the renderer that
        // made them.
        mSound.free();
        mAudio.free();
        mIcon.free();
        SDL_DestroyWindow(mWindow);
    }

    void SetUp() override
    {
        // These checks sit here because a fatal gtest assertion cannot be used in a constructor. A
        // failure here skips the test body.
        ASSERT_TRUE(mSession.audioOpen());
        ASSERT_NE(mWindow, nullptr);
        ASSERT_EQ(mIcon.getWidth(), 182);
    }

    // Draws the icon on a fresh canvas and returns the rectangle it covered.
    SDL_Rect drawIcon()
    {
        mCanvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        // Drawing also fixes where presses are answered, so tests that press the icon call this
        // first.
        mSound.render(WINDOW_SIZE);
        SDL_RenderPresent(mCanvas.renderer());
        return mCanvas.paintedBounds(BACKGROUND);
    }

    // Hands the event straight to the switch without going through the SDL event queue.
    void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { mSound.handleEvent(pressAt(mWindow, x, y, button)); }

    AssetDir mDir;
    MediaSession mSession;
    SoftCanvas mCanvas;
    SDL_Window* mWindow;
    UTexture mIcon;
    UAudio mAudio;
    USound mSound;
};

TEST_F(SoundSwitch, IsDrawnAsOneScaledFrameAtTheWindowPlace)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    const SDL_Rect drawn = drawIcon();
    EXPECT_EQ(drawn.x, ICON_X);
    EXPECT_EQ(drawn.y, ICON_Y);
    EXPECT_EQ(drawn.w, DRAWN_SIDE);
    EXPECT_EQ(drawn.h, DRAWN_SIDE);
    EXPECT_TRUE(sameColor(mCanvas.pixel(ICON_X + 20, ICON_Y + 20), SOUND_ON_FRAME));

    // Muting changes the frame only for later drawings, so the icon is drawn again before the
    // pixel is read.
    mSound.mute();
    drawIcon();
    EXPECT_TRUE(sameColor(mCanvas.pixel(ICON_X + 20, ICON_Y + 20), MUTED_FRAME));
}

// The answering square is one frame after the 0.7 scale, 130 * 0.7 = 91, without the window scale.
// With the far edge counted, x runs from 351 to 442; 350 and 443 miss.
TEST_F(SoundSwitch, AnswersOverTheUnscaledSquareWithBothFarEdgesInside)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    mSound.setMode(1);
    drawIcon();
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // Keeps the other coordinate well inside, so each edge case tests a single edge.
    const int midX = ICON_X + 20;
    const int midY = ICON_Y + 20;
    const std::vector<Case> cases = {
        {ICON_X - 1, midY, false},
        {ICON_X, midY, true},
        {ICON_X + CLICK_SIDE, midY, true},
        {ICON_X + CLICK_SIDE + 1, midY, false},
        {midX, ICON_Y - 1, false},
        {midX, ICON_Y, true},
        {midX, ICON_Y + CLICK_SIDE, true},
        {midX, ICON_Y + CLICK_SIDE + 1, false},
        // Well outside the 42 drawn pixels, yet inside the 91 that answer.
        {ICON_X + 80, ICON_Y + 80, true},
        {ICON_X + CLICK_SIDE, ICON_Y + CLICK_SIDE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("press at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        // Every hit flips the shared bank, so the state is compared with the one just before the
        // press and not with a fixed value.
        const bool mutedBefore = mAudio.isMuted();
        press(c.x, c.y);
        EXPECT_EQ(mAudio.isMuted() != mutedBefore, c.hit);
    }
}

// Until render has placed it, the answering square starts at 0, 0. A press at x = 92 misses and
// one at 91, 91 hits, as the far edges belong to the square.
TEST_F(SoundSwitch, BeforeItsFirstDrawingItAnswersAtTheWindowCorner)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    mSound.setMode(1);
    press(CLICK_SIDE + 1, 10);
    EXPECT_FALSE(mAudio.isMuted());
    press(CLICK_SIDE, CLICK_SIDE);
    EXPECT_TRUE(mAudio.isMuted());
}

// Mode 0 switches with a click, mode 1 switches silently, and the two other values tried, 2 and
// -1, ignore the press.
TEST_F(SoundSwitch, ClickModesDecideWhetherAPressSwitchesAndWhetherItClicks)
{
    struct Case {
        int mode;
        bool switches;
        bool clickWhenSwitchingOff;
    };
    const std::vector<Case> cases = {{0, true, true}, {1, true, false}, {2, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Each mode gets a new switch, but the bank is shared, so a round has to end unmuted for
        // the next one to start right. The second press takes care of that.
        USound sound;
        ASSERT_TRUE(sound.init(&mIcon, &mAudio));
        sound.setMode(c.mode);
        sound.playMenuMusic();
        sound.render(WINDOW_SIZE);

        // The right button is used here and the left one below, which shows that either of them
        // switches.
        sound.handleEvent(pressAt(mWindow, ICON_X + 10, ICON_Y + 10, SDL_BUTTON_RIGHT));
        EXPECT_EQ(mAudio.isMuted(), c.switches);
        EXPECT_EQ(Mix_PausedMusic(), c.switches ? 1 : 0);
        // The click is requested before the bank goes mute, and muting does not cut off an effect
        // that is already playing, so it is heard on the way off.
        EXPECT_EQ(playingEffectMs(), c.clickWhenSwitchingOff ? BUTTON_MS : 0);

        // Switching back on: the click is asked for while still muted, so it is never heard.
        Mix_HaltChannel(-1);
        sound.handleEvent(pressAt(mWindow, ICON_X + 10, ICON_Y + 10));
        EXPECT_FALSE(mAudio.isMuted());
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(playingEffectMs(), 0);
        // Stops the track so that the next round starts its own from a clean state.
        Mix_HaltMusic();
        sound.free();
    }
}

TEST_F(SoundSwitch, OnlyAPressCounts)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    // Places the answering square under the events, so that only their type can be the reason they
    // are ignored.
    drawIcon();
    for (Uint32 type : {SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL, SDL_KEYDOWN}) {
        mSound.handleEvent(otherEventAt(mWindow, ICON_X + 10, ICON_Y + 10, type));
    }
    EXPECT_FALSE(mAudio.isMuted());
    EXPECT_EQ(playingEffectMs(), 0);
    drawIcon();
    EXPECT_TRUE(sameColor(mCanvas.pixel(ICON_X + 20, ICON_Y + 20), SOUND_ON_FRAME));
}

TEST_F(SoundSwitch, MuteSilencesTheBankAndPausesTheMusic)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    mSound.playMenuMusic();
    mSound.mute();
    EXPECT_TRUE(mAudio.isMuted());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // A muted bank must drop new requests too. No effect was playing before, so zero here means
    // this one never started.
    mSound.playJumpSound();
    EXPECT_EQ(playingEffectMs(), 0);

    // A press on the icon afterwards switches everything back on together.
    mSound.setMode(1);
    drawIcon();
    press(ICON_X + 5, ICON_Y + 5);
    EXPECT_FALSE(mAudio.isMuted());
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

// The playing length identifies the sound, so a request wired to the wrong file shows up as a
// wrong number of milliseconds.
TEST_F(SoundSwitch, PassesEachRequestToTheMatchingSound)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    struct Case {
        void (USound::*play)();
        bool music;
        int ms;
    };
    const std::vector<Case> cases = {
        {&USound::playMenuMusic, true, MENU_MS},      {&USound::playGameMusic, true, GAME_MS},
        {&USound::playJumpSound, false, JUMP_MS},     {&USound::playLandSound, false, LAND_MS},
        {&USound::playButtonSound, false, BUTTON_MS}, {&USound::playCrashSound, false, CRASH_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // Clears the effect left by the previous case, which would otherwise still be measured.
        // Music is not on these channels and is read separately.
        Mix_HaltChannel(-1);
        (mSound.*c.play)();
        EXPECT_EQ(c.music ? currentTrackMs() : playingEffectMs(), c.ms);
    }
}

TEST_F(SoundSwitch, InitReportsAMissingPartButKeepsWhatItWasGiven)
{
    struct Case {
        bool withIcon;
        bool withAudio;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.withIcon ? "icon" : "no icon") + (c.withAudio ? ", audio" : ", no audio"));
        USound sound;
        // True only when both parts are given, yet a part given alone is still used, as the
        // drawing and the jump sound below show.
        EXPECT_EQ(sound.init(c.withIcon ? &mIcon : nullptr, c.withAudio ? &mAudio : nullptr),
                  c.withIcon && c.withAudio);

        // The frames exist even without audio, so the icon still draws; without an icon nothing is drawn.
        mCanvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        sound.render(WINDOW_SIZE);
        EXPECT_EQ(mCanvas.paintedBounds(BACKGROUND).w, c.withIcon ? DRAWN_SIDE : 0);

        Mix_HaltChannel(-1);
        sound.playJumpSound();
        EXPECT_EQ(playingEffectMs(), c.withAudio ? JUMP_MS : 0);

        // Only checks that a half-equipped switch survives an event. In the first case the square
        // lies at 351, 312, so this press misses and the shared bank stays unmuted for the
        // audio-only case.
        sound.handleEvent(pressAt(mWindow, 5, 5));
        sound.free();
    }
}

TEST_F(SoundSwitch, FreeForgetsBothPartsAndReleasesNeither)
{
    ASSERT_TRUE(mSound.init(&mIcon, &mAudio));
    drawIcon();
    mSound.free();
    // The second call must find nothing left to do.
    mSound.free();

    EXPECT_EQ(drawIcon().w, 0);
    // This spot answered before free, so an unmuted bank proves that the switch has dropped its
    // pointers.
    press(ICON_X + 5, ICON_Y + 5);
    mSound.playCrashSound();
    EXPECT_FALSE(mAudio.isMuted());
    EXPECT_EQ(playingEffectMs(), 0);

    // The borrowed icon and bank still work for their owner.
    EXPECT_EQ(mIcon.getWidth(), 182);
    mAudio.playCrashSound();
    EXPECT_EQ(playingEffectMs(), CRASH_MS);
}

} // namespace
