// The screens of the game object: every transition, where each screen sends its events, the name entry
// and the window size choice, driven with real events and a real pointer on the dummy video driver.
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"

namespace {

// Checks the game by putting it into a chosen state, sending it SDL events through the harness and
// reading state, rider, window and name back through getters. Each test gets a freshly loaded
// game, because gtest builds a new fixture per test, and starts from the menu with the small
// window. Within a test nothing is rebuilt, so table rows share one game and each loop sets the
// starting state again before it sends anything. Clicks are given as canvas points or as raw
// window pixels, so a test can aim at a button whatever the window size. Time moves when a test
// advances it.
class GameStates : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a half-loaded game;
    // the load output goes into the failure message.
    void SetUp() override { ASSERT_TRUE(h.load()) << h.loadOutput; }

    UGame& game() { return h.game; }
    // Before the harness, so the game's timer starts on it.
    FakeClock clock{CLOCK_START};
    GameHarness h;
};

// A first run leaves the window at the small size: 700 by 508 pixels.
TEST_F(GameStates, StartsOnTheMenuWithTheSmallWindow)
{
    EXPECT_EQ(game().getState(), Menu);
    EXPECT_EQ(game().getSizeChoice(), Small);
    // The scale is window width over the 1500 units of the full width. The height follows it with
    // the fraction dropped: 1090 * 700 / 1500 = 508.67, giving 508.
    EXPECT_DOUBLE_EQ(game().getScale(), 700.0 / 1500.0);
    EXPECT_EQ(h.pixelSize(), std::make_pair(700, 508));
    EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(GameStates, OnlyAQuitRequestEndsTheProgram)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // send() gives true when the program should end. The quit request leaves the state alone, so
    // the checks below still start from the menu.
    EXPECT_TRUE(h.send(quit));
    EXPECT_EQ(game().getState(), Menu);
    // These run in sequence: Return starts a run, Escape then opens the overlay over that run, and
    // the mouse press arrives there.
    EXPECT_FALSE(h.send(keyDown(SDLK_RETURN)));
    EXPECT_FALSE(h.send(keyDown(SDLK_ESCAPE)));
    EXPECT_FALSE(h.send(mouseDown()));
}

struct TransitionCase {
    const char* name;
    GameState from;
    // Either a key press or, when key is 0, a click on the given canvas point.
    SDL_Keycode key;
    // Repeat count put into the key event: 0 for a fresh press, above 0 for a held key. Click rows
    // do not use it.
    Uint8 repeat;
    Vec3 click;
    GameState to;
};

TEST_F(GameStates, EveryTransitionOfTheTable)
{
    // Filler for the key rows; the loop reads the click point only when key is 0.
    const Vec3 none;
    const TransitionCase cases[] = {
        {"play button", Menu, 0, 0, PLAY_BUTTON_CENTRE, Playing},
        {"Return on the menu", Menu, SDLK_RETURN, 0, none, Playing},
        {"play-again button", GameOver, 0, 0, PLAY_AGAIN_BUTTON_CENTRE, Menu},
        {"settings button on the menu", Menu, 0, 0, SETTINGS_BUTTON_CENTRE, MenuSettings},
        {"settings button in a run", Playing, 0, 0, SETTINGS_BUTTON_CENTRE, PlayingSettings},
        {"settings button after a run", GameOver, 0, 0, SETTINGS_BUTTON_CENTRE, GameOverSettings},
        {"Escape on the menu", Menu, SDLK_ESCAPE, 0, none, MenuSettings},
        {"Escape in a run", Playing, SDLK_ESCAPE, 0, none, PlayingSettings},
        {"Escape after a run", GameOver, SDLK_ESCAPE, 0, none, GameOverSettings},
        {"held Escape on the menu", Menu, SDLK_ESCAPE, 3, none, MenuSettings},
        {"settings button closes the menu's", MenuSettings, 0, 0, SETTINGS_BUTTON_CENTRE, Menu},
        {"settings button closes the run's", PlayingSettings, 0, 0, SETTINGS_BUTTON_CENTRE, Playing},
        {"settings button closes the end's", GameOverSettings, 0, 0, SETTINGS_BUTTON_CENTRE, GameOver},
        {"Escape closes the menu's", MenuSettings, SDLK_ESCAPE, 0, none, Menu},
        {"Escape closes the run's", PlayingSettings, SDLK_ESCAPE, 0, none, Playing},
        {"held Escape closes the end's", GameOverSettings, SDLK_ESCAPE, 1, none, GameOver},
        // Not transitions: the name entry ignores the overlay, and Return only starts a run from the menu.
        {"Escape in the name entry", NameEntry, SDLK_ESCAPE, 0, none, NameEntry},
        {"settings button in the name entry", NameEntry, 0, 0, SETTINGS_BUTTON_CENTRE, NameEntry},
        {"Return in a run", Playing, SDLK_RETURN, 0, none, Playing},
        {"Return after a run", GameOver, SDLK_RETURN, 0, none, GameOver},
        {"Return in the overlay", MenuSettings, SDLK_RETURN, 0, none, MenuSettings},
        {"play button's spot in a run", Playing, 0, 0, PLAY_BUTTON_CENTRE, Playing},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the state directly keeps a row from depending on where the row before it ended.
        game().setState(c.from);
        if (c.key != 0) {
            h.send(keyDown(c.key, c.repeat));
        } else {
            h.clickAt(c.click);
        }
        EXPECT_EQ(game().getState(), c.to);
    }
}

TEST_F(GameStates, HeldEscapeFlipsOnEveryRepeat)
{
    game().setState(Playing);
    const GameState expected[] = {PlayingSettings, Playing, PlayingSettings, Playing};
    // The index doubles as the repeat count, so the first press is fresh and the next three are
    // held. An even index opens the overlay and an odd one closes it.
    for (Uint8 i = 0; i < 4; ++i) {
        h.send(keyDown(SDLK_ESCAPE, i));
        EXPECT_EQ(game().getState(), expected[i]) << "press " << int(i);
    }
}

TEST_F(GameStates, PlayAgainEmptiesTheSlopeAndPutsTheRiderBackOnTheMenu)
{
    srand(3);
    // Enough periods that something is certainly on the slope.
    for (int i = 0; i < 40; ++i) startSpawnPeriod(clock, game());
    const size_t placed = game().getRocks().size() + game().getTrees().size() + game().getRails().size() +
                          game().getRamps().size() + game().getStreams().size();
    // Without this the empty checks below would also pass on a slope that never held anything.
    ASSERT_GT(placed, 0u);
    game().setState(Playing);
    // The key and half a second of play are there to disturb the rider, so the lane and position
    // checks at the end say something about the reset.
    h.send(keyDown(SDLK_UP));
    game().update(0.5);
    game().getPlayer()->crash();
    // No update runs after crash(), so the game has not ended the run itself and the state is set
    // by hand.
    game().setState(GameOver);

    h.clickAt(PLAY_AGAIN_BUTTON_CENTRE);
    EXPECT_EQ(game().getState(), Menu);
    EXPECT_TRUE(game().getRocks().empty());
    EXPECT_TRUE(game().getTrees().empty());
    EXPECT_TRUE(game().getRails().empty());
    EXPECT_TRUE(game().getRamps().empty());
    EXPECT_TRUE(game().getStreams().empty());
    EXPECT_FALSE(game().getPlayer()->isCrashed());
    EXPECT_EQ(game().getPlayer()->getLane(), 1);
    EXPECT_DOUBLE_EQ(game().getPlayer()->getPos().y, 665.0);
}

TEST_F(GameStates, GameOverIgnoresEverythingButItsButtons)
{
    game().setState(GameOver);
    h.send(keyDown(SDLK_SPACE));
    h.send(keyDown(SDLK_DOWN));
    // On the menu this key would give Large and a 1500 by 1090 window, so an unchanged choice and
    // size show that it was ignored.
    h.send(keyDown(SDLK_3));
    EXPECT_FALSE(game().getPlayer()->isJumping());
    EXPECT_FALSE(game().getPlayer()->isChangingLane());
    EXPECT_EQ(game().getSizeChoice(), Small);
    EXPECT_EQ(h.pixelSize(), std::make_pair(700, 508));
    EXPECT_EQ(game().getState(), GameOver);
}

TEST_F(GameStates, TheRiderHearsKeysOnTheMenuAndInARunOnly)
{
    h.send(keyDown(SDLK_SPACE));
    EXPECT_TRUE(game().getPlayer()->isJumping()) << "keys on the menu reach the rider";

    game().getPlayer()->reset();
    // Clears the jump from the first half explicitly; a leftover jump would make the overlay check
    // below fail for the wrong reason.
    game().getPlayer()->setJumping(false);
    game().setState(PlayingSettings);
    h.send(keyDown(SDLK_SPACE));
    EXPECT_FALSE(game().getPlayer()->isJumping()) << "the overlay keeps keys from the rider";

    game().setState(Playing);
    h.send(keyDown(SDLK_DOWN));
    EXPECT_TRUE(game().getPlayer()->isChangingLane());
}

// A click where the sound icon was last drawn switches sound, also on the menu where it is not shown.
TEST_F(GameStates, TheHiddenSoundIconAnswersOnTheMenu)
{
    ASSERT_FALSE(game().getAudio()->isMuted());
    h.clickAtPixel(10, 10);
    EXPECT_TRUE(game().getAudio()->isMuted());
    EXPECT_EQ(game().getState(), Menu);

    game().setState(Playing);
    // A second click on the icon would switch sound back on, so still being muted means the click
    // did not reach it.
    h.clickAtPixel(10, 10);
    EXPECT_TRUE(game().getAudio()->isMuted()) << "a run does not pass clicks to the icon";
}

// The choice and the window size are separate columns because they can part: a held 3 on the menu
// gives a 1500 by 1090 window while the choice stays Small.
struct SizeKeyCase {
    const char* name;
    GameState state;
    SDL_Keycode key;
    Uint8 repeat;
    SizeChoice choice; // what mSizeChoice is afterwards
    int width, height; // the window afterwards
};

// Starting from the small window each time.
TEST_F(GameStates, SizeKeysPerScreen)
{
    const SizeKeyCase cases[] = {
        {"2 on the menu", Menu, SDLK_2, 0, Medium, 1100, 799},
        {"3 on the menu", Menu, SDLK_3, 0, Large, 1500, 1090},
        {"held 3 on the menu resizes without choosing", Menu, SDLK_3, 2, Small, 1500, 1090},
        {"2 in a run", Playing, SDLK_2, 0, Medium, 1100, 799},
        {"held 2 in a run", Playing, SDLK_2, 1, Small, 700, 508},
        {"2 after a run", GameOver, SDLK_2, 0, Small, 700, 508},
        {"2 in the overlay", MenuSettings, SDLK_2, 0, Small, 700, 508},
        {"2 in the name entry", NameEntry, SDLK_2, 0, Small, 700, 508},
    };
    for (const SizeKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each row, since earlier rows leave a larger window. After the held 3 the
        // choice already reads Small although the window is large.
        game().setWindowSize(Small);
        game().setState(c.state);
        h.send(keyDown(c.key, c.repeat));
        EXPECT_EQ(game().getSizeChoice(), c.choice);
        EXPECT_EQ(h.pixelSize(), std::make_pair(c.width, c.height));
        // The game and the window each report a scale, and both must agree even when the key
        // resized without choosing.
        EXPECT_DOUBLE_EQ(game().getScale(), h.window.getScale());
    }
}

TEST_F(GameStates, SizeButtonsInEveryOverlay)
{
    struct Click {
        GameState state;
        Vec3 button;
        SizeChoice choice;
        int width;
    };
    // The order matters: each row asks for a width other than the one before it, 700 to 1100,
    // 1500, 700 and 1500, so no row passes without a real resize.
    const Click clicks[] = {
        {MenuSettings, MEDIUM_BUTTON_CENTRE, Medium, 1100},
        {PlayingSettings, LARGE_BUTTON_CENTRE, Large, 1500},
        {GameOverSettings, SMALL_BUTTON_CENTRE, Small, 700},
        {GameOverSettings, LARGE_BUTTON_CENTRE, Large, 1500},
    };
    for (const Click& c : clicks) {
        game().setState(c.state);
        h.clickAt(c.button);
        EXPECT_EQ(game().getSizeChoice(), c.choice);
        EXPECT_EQ(h.pixelSize().first, c.width);
        // Choosing a size leaves the overlay open.
        EXPECT_EQ(game().getState(), c.state);
    }
    // The same spots do nothing outside the overlay.
    game().setState(Playing);
    h.clickAt(MEDIUM_BUTTON_CENTRE);
    // The last row left Large, so a click that got through would show here as Medium.
    EXPECT_EQ(game().getSizeChoice(), Large);
}

TEST_F(GameStates, AnUnknownSizeIsKeptButChangesNothing)
{
    // Starts from Medium so that falling back to the small starting size would be noticed.
    game().setWindowSize(Medium);
    game().setWindowSize(static_cast<SizeChoice>(7));
    EXPECT_EQ(game().getSizeChoice(), 7);
    EXPECT_EQ(h.pixelSize(), std::make_pair(1100, 799));
    EXPECT_DOUBLE_EQ(game().getScale(), 1100.0 / 1500.0);
}

TEST_F(GameStates, AnUnknownStateIgnoresEvents)
{
    // A value with no enumerator. Events, update and drawing must all get through it without
    // moving to another state.
    game().setState(static_cast<GameState>(9));
    EXPECT_FALSE(h.send(keyDown(SDLK_RETURN)));
    h.send(keyDown(SDLK_ESCAPE));
    h.send(keyDown(SDLK_SPACE));
    game().update(0.1);
    h.renderFrame();
    EXPECT_EQ(game().getState(), 9);
    EXPECT_FALSE(game().getPlayer()->isJumping());
}

// The events leave out the final Return, which the loop sends itself so that it can look at the
// name before and after.
struct NameCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::string typed;  // mNameInput before Return
    std::string stored; // the high-score name after Return
};

TEST_F(GameStates, NameEntry)
{
    const SDL_Event back = keyDown(SDLK_BACKSPACE);
    // Letters are raised, other characters stay, and the stored name is filled with spaces to
    // three places. In the last row a, b, c fill the name, backspace leaves AB, and e makes ABE.
    const NameCase cases[] = {
        {"two letters", {textInput("a"), textInput("b")}, "AB", "AB "},
        {"nothing typed", {}, "", "   "},
        {"a fourth letter is ignored", {textInput("x"), textInput("y"), textInput("z"), textInput("w")}, "XYZ", "XYZ"},
        {"only a-z are raised", {textInput("7"), textInput("Q"), textInput("-")}, "7Q-", "7Q-"},
        {"first byte of longer text", {textInput("kl")}, "K", "K  "},
        {"backspace removes the last", {textInput("a"), textInput("b"), back, textInput("c")}, "AC", "AC "},
        {"backspace on nothing", {back, back, textInput("d")}, "D", "D  "},
        {"held backspace", {textInput("a"), textInput("b"), keyDown(SDLK_BACKSPACE, 1)}, "A", "A  "},
        {"a full name frees a place",
         {textInput("a"), textInput("b"), textInput("c"), back, textInput("e")},
         "ABE",
         "ABE"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Does not promise an empty name by itself; each row relies on the Return of the row
        // before having cleared it, which is checked below.
        game().setState(NameEntry);
        for (const SDL_Event& e : c.events) h.send(e);
        EXPECT_EQ(game().getNameInput(), c.typed);
        EXPECT_EQ(game().getState(), NameEntry);
        h.send(keyDown(SDLK_RETURN));
        EXPECT_EQ(game().getPlayer()->getHighScoreName(), c.stored);
        EXPECT_EQ(game().getNameInput(), "");
        EXPECT_EQ(game().getState(), GameOver);
    }
}

TEST_F(GameStates, TheNameEntryKeepsKeysFromTheRider)
{
    game().setState(NameEntry);
    h.send(keyDown(SDLK_SPACE));
    h.send(keyDown(SDLK_UP));
    EXPECT_FALSE(game().getPlayer()->isJumping());
    EXPECT_FALSE(game().getPlayer()->isChangingLane());
    // Text typed on other screens does not go into the name.
    game().setState(Menu);
    // Text input is already active on the menu, so such events can arrive there and the state has
    // to keep them out.
    h.send(textInput("a"));
    EXPECT_EQ(game().getNameInput(), "");
}

TEST_F(GameStates, NameEntryTextShowsAnUnderscorePerMissingLetter)
{
    // Each missing letter adds an underscore with a space between parts, while typed letters stay
    // together: AB lacks one and gives "AB _".
    const std::pair<std::string, std::string> cases[] = {{"", "_ _ _"}, {"A", "A _ _"}, {"AB", "AB _"}, {"ABC", "ABC"}};
    for (const auto& c : cases) EXPECT_EQ(UGame::nameEntryText(c.first), c.second) << c.first;
}

} // namespace
