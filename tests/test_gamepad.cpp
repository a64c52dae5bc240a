// Pads driving the real game: SDL's virtual joysticks are plugged in, pressed and pulled out, and every
// event SDL reports for them goes through the game's one event entry, as in the frame loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "VirtualPad.h"

namespace {

// The game's frame: 16 ms.
const double FRAME = 0.016;

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dummy video driver never gives the window the keyboard focus, and SDL drops pad input meant
        // for an unfocused window unless told to pass it on.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(h.load()) << h.loadOutput;
    }

    UGame& game() { return h.game; }
    GPlayer& rider() { return *h.game.getPlayer(); }

    // Hands every waiting event to the game, as the frame loop does.
    void pump()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) h.send(e);
    }

    void tap(VirtualPad& pad, int button)
    {
        pad.setButton(button, true);
        pump();
        pad.setButton(button, false);
        pump();
    }

    void stick(VirtualPad& pad, Sint16 value)
    {
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, value);
        pump();
    }

    // Runs frames until the rider has finished changing lane and a frame starts no queued change.
    void settle()
    {
        for (int i = 0; i < 400; ++i) {
            const bool wasChanging = rider().isChangingLane();
            game().update(FRAME);
            if (!wasChanging && !rider().isChangingLane()) return;
        }
        FAIL() << "the rider never stopped changing lane";
    }

    // Before the harness, so the game's timer starts on it; it stands still, so no object is placed.
    FakeClock clock{CLOCK_START};
    GameHarness h;
};

TEST_F(Gamepad, PadsComeAndGoWhileTheGameRunsAndAllDriveIt)
{
    VirtualPad first;
    ASSERT_TRUE(first.plugged());
    pump();
    EXPECT_EQ(game().getPadCount(), 1u);
    VirtualPad second;
    pump();
    EXPECT_EQ(game().getPadCount(), 2u);

    tap(second, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game().getState(), Playing);
    tap(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    settle();
    EXPECT_EQ(rider().getLane(), 2);

    // Pulling one out mid-run changes nothing but the count; the other still steers.
    first.unplug();
    pump();
    EXPECT_EQ(game().getPadCount(), 1u);
    EXPECT_EQ(game().getState(), Playing);
    EXPECT_EQ(rider().getLane(), 2);
    tap(second, SDL_CONTROLLER_BUTTON_DPAD_UP);
    settle();
    EXPECT_EQ(rider().getLane(), 1);

    VirtualPad third;
    pump();
    EXPECT_EQ(game().getPadCount(), 2u);
    tap(third, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game().getState(), PlayingSettings);

    second.unplug();
    third.unplug();
    pump();
    EXPECT_EQ(game().getPadCount(), 0u);
    EXPECT_EQ(game().getState(), PlayingSettings);
}

struct ButtonCase {
    const char* name;
    GameState from;
    SDL_GameControllerButton button;
    // The key the button stands for on that screen, pressed in a second pass to show they agree; 0 for none.
    SDL_Keycode key;
    GameState to;
};

TEST_F(Gamepad, EachButtonLeadsWhereItsKeyLeads)
{
    const SDL_Keycode none = 0;
    const ButtonCase cases[] = {
        {"Start on the menu", Menu, SDL_CONTROLLER_BUTTON_START, SDLK_RETURN, Playing},
        {"B on the menu", Menu, SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE, MenuSettings},
        {"Back on the menu", Menu, SDL_CONTROLLER_BUTTON_BACK, SDLK_ESCAPE, MenuSettings},
        {"B in a run", Playing, SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE, PlayingSettings},
        {"Back closes the run's overlay", PlayingSettings, SDL_CONTROLLER_BUTTON_BACK, SDLK_ESCAPE, Playing},
        {"B closes the end's overlay", GameOverSettings, SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE, GameOver},
        {"B after a run", GameOver, SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE, GameOverSettings},
        {"Start in a run", Playing, SDL_CONTROLLER_BUTTON_START, SDLK_RETURN, Playing},
        {"Start in the overlay", MenuSettings, SDL_CONTROLLER_BUTTON_START, SDLK_RETURN, MenuSettings},
        {"Start confirms the name", NameEntry, SDL_CONTROLLER_BUTTON_START, SDLK_RETURN, GameOver},
        {"B in the name entry", NameEntry, SDL_CONTROLLER_BUTTON_B, SDLK_BACKSPACE, NameEntry},
        {"Back in the name entry", NameEntry, SDL_CONTROLLER_BUTTON_BACK, SDLK_ESCAPE, NameEntry},
        // Start after a run is the play-again click; Return there stays without a meaning.
        {"Start after a run plays again", GameOver, SDL_CONTROLLER_BUTTON_START, none, Menu},
        {"Y anywhere", Menu, SDL_CONTROLLER_BUTTON_Y, none, Menu},
        {"a shoulder outside the overlay", Playing, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, none, Playing},
        {"X outside the overlay", Menu, SDL_CONTROLLER_BUTTON_X, none, Menu},
    };
    VirtualPad pad;
    pump();
    for (const ButtonCase& c : cases) {
        game().setState(c.from);
        tap(pad, c.button);
        EXPECT_EQ(game().getState(), c.to) << c.name;
        if (c.key == none) continue;
        game().setState(c.from);
        h.send(keyDown(c.key));
        EXPECT_EQ(game().getState(), c.to) << c.name << ", by key";
    }
    EXPECT_FALSE(game().getAudio()->isMuted()) << "X outside the overlay switched the sound";
}

TEST_F(Gamepad, TheDPadChangesLaneAndAJumps)
{
    VirtualPad pad;
    pump();
    game().setState(Playing);
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(rider().isChangingLane());
    settle();
    EXPECT_EQ(rider().getLane(), 0);
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    settle();
    EXPECT_EQ(rider().getLane(), 1);

    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(rider().isJumping());
    game().update(FRAME);
    EXPECT_GT(rider().getPos().z, 0.0);
}

TEST_F(Gamepad, TheStickChangesLaneOncePerPushAndNeverFromDrift)
{
    VirtualPad pad;
    pump();
    game().setState(Playing);

    stick(pad, 20000); // down, past the dead zone
    settle();
    EXPECT_EQ(rider().getLane(), 2);
    stick(pad, 0);

    // One push up that wobbles, but never back near the centre, is one lane.
    for (Sint16 value : {-17000, -32768, -12000, -25000, -16384}) stick(pad, value);
    settle();
    EXPECT_EQ(rider().getLane(), 1);

    // Drift around the centre, however long, moves nothing.
    stick(pad, 0);
    for (Sint16 value : {6000, -9000, 16000, -16000, 12000, -3000}) stick(pad, value);
    settle();
    EXPECT_EQ(rider().getLane(), 1);
    EXPECT_FALSE(rider().isChangingLane());

    // Back inside the dead zone, a new push counts again.
    stick(pad, 0);
    stick(pad, -30000);
    settle();
    EXPECT_EQ(rider().getLane(), 0);
}

TEST_F(Gamepad, AJumpFromThePadLandsOnARailAndGrinds)
{
    // Periods are placed until one brings a rail to the rider's lane; every object waits at the spawn line.
    srand(5);
    GRail* rail = nullptr;
    for (int i = 0; i < 300 && rail == nullptr; ++i) {
        startSpawnPeriod(clock, game());
        for (GRail* r : game().getRails())
            if (r->mLane == 1) rail = r;
    }
    ASSERT_NE(rail, nullptr);
    // Where a jump made now comes down on it: it slides 800 units a second and the jump lasts about 0.74 s.
    rail->mPos.x = 1000.0;

    VirtualPad pad;
    pump();
    game().setState(Playing);
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(rider().isJumping());
    bool grinded = false;
    for (int frame = 0; frame < 80 && !grinded; ++frame) {
        game().update(FRAME);
        grinded = rail->mGrinding;
    }
    EXPECT_TRUE(grinded);
    EXPECT_FALSE(rider().isCrashed());
    EXPECT_GE(rider().getScore()->getScore(), 4);
}

TEST_F(Gamepad, InTheOverlayShouldersStepTheSizeAndXSwitchesTheSound)
{
    VirtualPad pad;
    pump();
    tap(pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(game().getState(), MenuSettings);
    ASSERT_EQ(game().getSizeChoice(), Small);

    struct Step {
        SDL_GameControllerButton button;
        SizeChoice size;
        std::pair<int, int> pixels;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Small, {700, 508}}, // no wrap at the small end
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Medium, {1100, 799}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Large, {1500, 1090}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Large, {1500, 1090}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Medium, {1100, 799}},
    };
    for (const Step& s : steps) {
        tap(pad, s.button);
        EXPECT_EQ(game().getSizeChoice(), s.size);
        EXPECT_EQ(h.pixelSize(), s.pixels);
        EXPECT_EQ(game().getState(), MenuSettings);
    }

    tap(pad, SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(game().getAudio()->isMuted());
    tap(pad, SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(game().getAudio()->isMuted());

    tap(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game().getState(), Menu);
    EXPECT_EQ(game().getSizeChoice(), Medium);
}

TEST_F(Gamepad, ANameIsEnteredWithThePadAlone)
{
    VirtualPad pad;
    pump();
    game().setState(NameEntry);

    struct Step {
        SDL_GameControllerButton button;
        const char* name;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, ""},                                              // nothing to turn yet
        {SDL_CONTROLLER_BUTTON_A, "A"},           {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Z"}, // wraps back
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "A"},                                             // and forward
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "B"},     {SDL_CONTROLLER_BUTTON_A, "BA"},
        {SDL_CONTROLLER_BUTTON_B, "B"},           {SDL_CONTROLLER_BUTTON_A, "BA"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "BB"},    {SDL_CONTROLLER_BUTTON_A, "BBA"},
        {SDL_CONTROLLER_BUTTON_A, "BBA"}, // three is the most
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "BBZ"},
    };
    for (const Step& s : steps) {
        tap(pad, s.button);
        EXPECT_EQ(game().getNameInput(), s.name);
    }
    // A typed digit turns into the alphabet's end it is turned towards.
    h.send(keyDown(SDLK_BACKSPACE));
    h.send(textInput("7"));
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(game().getNameInput(), "BBZ");
    stick(pad, -30000); // the stick turns letters too
    stick(pad, 0);
    EXPECT_EQ(game().getNameInput(), "BBA");

    tap(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game().getState(), GameOver);
    EXPECT_EQ(rider().getHighScoreName(), "BBA");
    EXPECT_EQ(game().getNameInput(), "");
}

// The name line, three fifths of the way down, as the name entry draws it.
TEST_F(Gamepad, ALetterTurnedWithThePadIsDrawnAsTheSameLetterTyped)
{
    const Vec3 size = h.window.getSize();
    const SDL_Rect band{0, static_cast<int>(size.y * 0.55), static_cast<int>(size.x), static_cast<int>(size.y * 0.12)};
    const auto drawnName = [&] {
        h.renderFrame();
        std::vector<Uint32> pixels(band.w * band.h);
        SDL_RenderReadPixels(h.window.getRenderer(), &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), band.w * 4);
        return pixels;
    };
    VirtualPad pad;
    pump();
    game().setState(NameEntry);
    const std::vector<Uint32> empty = drawnName();
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(game().getNameInput(), "B");
    const std::vector<Uint32> byPad = drawnName();
    EXPECT_NE(byPad, empty);

    h.send(keyDown(SDLK_BACKSPACE));
    EXPECT_EQ(drawnName(), empty);
    h.send(textInput("b"));
    EXPECT_EQ(drawnName(), byPad);
}

TEST_F(Gamepad, APadSDLKnowsOnlyFromAMappingInTheEnvironmentWorks)
{
    // A plain joystick is no game controller until a mapping names its buttons; its id is learnt first.
    std::string guid(33, '\0');
    {
        VirtualPad probe(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8);
        ASSERT_TRUE(probe.plugged());
        SDL_JoystickGetGUIDString(probe.guid(), guid.data(), static_cast<int>(guid.size()));
        guid.resize(guid.find('\0'));
        pump();
        EXPECT_EQ(game().getPadCount(), 0u);
    }
    pump();

    // SDL reads the variable when its pad support starts. Like most published mappings, this one leaves the
    // id's name checksum (its third and fourth bytes) at zero, so it applies whatever the device calls itself.
    guid.replace(4, 4, "0000");
    const std::string mapping = guid + ",Odd pad,a:b5,b:b1,start:b7,dpdown:b2,";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    unsetenv("SDL_GAMECONTROLLERCONFIG");

    VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8);
    pump();
    ASSERT_EQ(game().getPadCount(), 1u);
    tap(pad, 0); // unmapped: nothing
    EXPECT_EQ(game().getState(), Menu);
    tap(pad, 7);
    EXPECT_EQ(game().getState(), Playing);
    tap(pad, 5);
    EXPECT_TRUE(rider().isJumping());
}

} // namespace
