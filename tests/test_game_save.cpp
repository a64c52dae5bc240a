// Loading and shut-down: the save file read, created and rewritten, and loading with pieces missing.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <sys/stat.h>

#include "GameHarness.h"
#include "PosixOnly.h"
#include "SaveBytes.h"

namespace {

const char* const SAVE = "assets/save.bin";

TEST(GameSave, FirstRunCreatesAnEightByteFileAndShutDownWritesTwentyFour)
{
    GameHarness h;
    ASSERT_TRUE(h.load()) << h.loadOutput;
    EXPECT_NE(h.loadOutput.find("Warning: Unable to open file! SDL Error: "), std::string::npos) << h.loadOutput;
    EXPECT_NE(h.loadOutput.find("\nNew file created!\n"), std::string::npos) << h.loadOutput;
    EXPECT_LT(h.loadOutput.find("Warning: Unable to open file!"), h.loadOutput.find("New file created!"));
    EXPECT_EQ(h.loadOutput.find("Reading file"), std::string::npos);
    EXPECT_EQ(h.assets.readFile(SAVE), std::string(8, '\0'));

    EXPECT_EQ(h.pixelSize(), std::make_pair(700, 508));
    EXPECT_EQ(h.game.getSizeChoice(), Small);
    EXPECT_EQ(h.game.getPlayer()->getHighScore(), 0);
    EXPECT_EQ(h.game.getPlayer()->getHighScoreName(), "   ");
    EXPECT_FALSE(h.game.getAudio()->isMuted());

    EXPECT_EQ(h.close(), "");
    EXPECT_EQ(h.assets.readFile(SAVE), saveBytes({0, 0, ' ', ' ', ' ', 0}));
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
}

struct ReadCase {
    const char* name;
    std::string file;
    SizeChoice size;
    int width;
    int highScore;
    std::string holder;
    bool muted;
};

TEST(GameSave, ReadingAtLoad)
{
    const ReadCase cases[] = {
        {"a full file", saveBytes({2, 150, 65, 66, 67, 1}), Large, 1500, 150, "ABC", true},
        {"a first-run file", saveBytes({1, 42}), Medium, 1100, 42, std::string(3, '\0'), false},
        {"an unknown size is the small one", saveBytes({5, 7, 'x', 'y', 'z', 0}), Small, 700, 7, "xyz", false},
        {"a negative size too", saveBytes({-1, 7, 'x', 'y', 'z', 0}), Small, 700, 7, "xyz", false},
        {"only the low byte names", saveBytes({0, 9, 0x141, -55, 0x7A, 0}), Small, 700, 9, "A\xC9z", false},
        {"any non-zero mutes", saveBytes({2, 0, ' ', ' ', ' ', -3}), Large, 1500, 0, "   ", true},
        {"bytes past the sixth field are ignored", saveBytes({1, 5, 'a', 'b', 'c', 0, 1, 1}), Medium, 1100, 5, "abc",
         false},
        {"an empty file", "", Small, 700, 0, std::string(3, '\0'), false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.assets.writeFile(SAVE, c.file);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        EXPECT_NE(h.loadOutput.find("Reading file...!\n"), std::string::npos) << h.loadOutput;
        EXPECT_EQ(h.loadOutput.find("New file created!"), std::string::npos);
        EXPECT_EQ(h.game.getSizeChoice(), c.size);
        EXPECT_EQ(h.pixelSize().first, c.width);
        EXPECT_EQ(h.game.getPlayer()->getHighScore(), c.highScore);
        EXPECT_EQ(h.game.getPlayer()->getHighScoreName(), c.holder);
        EXPECT_EQ(h.game.getAudio()->isMuted(), c.muted);
        if (c.muted) {
            EXPECT_EQ(Mix_PausedMusic(), 1) << "the menu music is paused";
        }
        // Reading never rewrites the file.
        EXPECT_EQ(h.assets.readFile(SAVE), c.file);
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string after;
};

TEST(GameSave, WritingAtShutDown)
{
    const WriteCase cases[] = {
        {"a game-written file comes back byte for byte", saveBytes({2, 150, 65, 66, 67, 1}),
         saveBytes({2, 150, 65, 66, 67, 1})},
        {"character 201 is written as -55", saveBytes({1, 3, 201, 'B', ' ', 0}), saveBytes({1, 3, -55, 'B', ' ', 0})},
        {"-55 reads as 201 and goes back the same", saveBytes({0, 3, -55, -1, -128, 0}),
         saveBytes({0, 3, -55, -1, -128, 0})},
        {"a short file is completed", saveBytes({1, 42}), saveBytes({1, 42, 0, 0, 0, 0})},
        {"an unknown size is written as small", saveBytes({9, 1, 'a', 'b', 'c', 0}),
         saveBytes({0, 1, 'a', 'b', 'c', 0})},
        {"extra bytes are dropped", saveBytes({1, 5, 'a', 'b', 'c', 0, 77}), saveBytes({1, 5, 'a', 'b', 'c', 0})},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.assets.writeFile(SAVE, c.before);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        EXPECT_EQ(h.close(), "");
        EXPECT_EQ(h.assets.readFile(SAVE), c.after);
    }
    // 201 sits in the file as C9 FF FF FF.
    EXPECT_EQ(saveBytes({-55}), std::string("\xC9\xFF\xFF\xFF", 4));
}

TEST(GameSave, ShutDownKeepsWhatChangedDuringTheProgram)
{
    GameHarness h;
    h.assets.writeFile(SAVE, saveBytes({0, 10, 'O', 'L', 'D', 0}));
    ASSERT_TRUE(h.load());
    h.game.getPlayer()->setHighScore(321);
    h.game.setState(NameEntry);
    h.send(textInput("n"));
    h.send(textInput("e"));
    h.send(keyDown(SDLK_RETURN));
    h.game.setState(MenuSettings);
    h.clickAt(LARGE_BUTTON_CENTRE);
    h.clickAtPixel(1, 1); // where the sound icon answers before it is first drawn
    ASSERT_TRUE(h.game.getAudio()->isMuted());
    h.close();
    EXPECT_EQ(h.assets.readFile(SAVE), saveBytes({2, 321, 'N', 'E', ' ', 1}));

    // An invented size choice is stored as the small one.
    GameHarness again;
    again.assets.writeFile(SAVE, saveBytes({1, 1, 'a', 'b', 'c', 0}));
    ASSERT_TRUE(again.load());
    again.game.setWindowSize(static_cast<SizeChoice>(4));
    again.close();
    EXPECT_EQ(again.assets.readFile(SAVE), saveBytes({0, 1, 'a', 'b', 'c', 0}));
}

struct QuitCase {
    const char* typed;
    bool drawn; // the end-of-run screen was drawn before the quit
    std::string saved;
};

// Closing the window on the name entry keeps the new high score under the name typed so far, padded as
// Return pads it; without the commit the old score and holder went to the file.
TEST(GameSave, QuittingOnTheNameEntryKeepsTheNewHighScore)
{
    const QuitCase cases[] = {
        {"", false, saveBytes({0, 40, ' ', ' ', ' ', 0})},
        {"z", false, saveBytes({0, 40, 'Z', ' ', ' ', 0})},
        {"zq", true, saveBytes({0, 40, 'Z', 'Q', ' ', 0})},
        {"abcd", true, saveBytes({0, 40, 'A', 'B', 'C', 0})},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + (c.drawn ? "\", drawn" : "\""));
        GameHarness h;
        h.assets.writeFile(SAVE, saveBytes({0, 10, 'O', 'L', 'D', 0}));
        ASSERT_TRUE(h.load());
        h.send(keyDown(SDLK_RETURN));
        ASSERT_EQ(h.game.getState(), Playing);
        h.game.getPlayer()->addPoints(40);
        h.game.getPlayer()->crash();
        h.game.update(0.016);
        ASSERT_EQ(h.game.getState(), NameEntry);
        if (c.drawn) h.renderFrame();
        for (const char* letter = c.typed; *letter != '\0'; ++letter)
            h.send(textInput(std::string(1, *letter).c_str()));

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_TRUE(h.send(quit));
        EXPECT_EQ(h.close(), "");
        EXPECT_EQ(h.assets.readFile(SAVE), c.saved);
    }
}

// Where a jump in the air at the crash lands.
enum Landing {
    NoJump,
    LandsAfterTheEnd,    // after the end-of-run screen was drawn: its points beat the high score
    LandsOnTheNameEntry, // while the name is typed: its points add to a run that beat the high score already
};

struct EndCase {
    const char* name;
    Landing landing;
    bool nameEntered; // Return on the name entry before the quit
    bool drawn;       // the frames from the crash on are drawn, as in a shown window, or none is, as in a hidden
                      // one (a late landing comes after the one frame that showed the end of the run)
    int framesAfter;  // turns of the frame loop between the last key and the quit
    int best;         // the run's score
};

// The end of a run raises a beaten high score in the frame that draws it, and a hidden window draws no
// frame: whether or not that frame was drawn, the save keeps the run's best under the name entered for it.
TEST(GameSave, QuittingAtTheEndOfARunSavesTheRunsBestWhetherOrNotItWasDrawn)
{
    const EndCase cases[] = {
        {"name entry open, drawn", NoJump, false, true, 3, 40},
        {"name entry open, not drawn", NoJump, false, false, 3, 40},
        {"name entered, drawn", NoJump, true, true, 3, 40},
        {"name entered, not drawn", NoJump, true, false, 3, 40},
        {"name entered, quit before the next frame", NoJump, true, false, 0, 40},
        {"late landing, name entry open, drawn", LandsAfterTheEnd, false, true, 3, 11},
        {"late landing, name entry open, not drawn", LandsAfterTheEnd, false, false, 3, 11},
        {"late landing, name entered, drawn", LandsAfterTheEnd, true, true, 3, 11},
        {"late landing, name entered, not drawn", LandsAfterTheEnd, true, false, 3, 11},
        {"late landing, name entered, quit before the next frame", LandsAfterTheEnd, true, false, 0, 11},
        // Such a landing beats the high score once more, so the frame after Return opens the name entry
        // again, which keeps the best as any open name entry does; the quit before that frame is the row.
        {"landing on the name entry, open, drawn", LandsOnTheNameEntry, false, true, 3, 42},
        {"landing on the name entry, open, not drawn", LandsOnTheNameEntry, false, false, 3, 42},
        {"landing on the name entry, name entered, quit before the next frame", LandsOnTheNameEntry, true, false, 0,
         42},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Held, so no slope object arrives to change the score.
        FakeClock clock{CLOCK_START};
        GameHarness h;
        h.assets.writeFile(SAVE, saveBytes({0, 10, 'O', 'L', 'D', 0}));
        ASSERT_TRUE(h.load());
        h.send(keyDown(SDLK_RETURN));
        ASSERT_EQ(h.game.getState(), Playing);
        GPlayer* rider = h.game.getPlayer();
        // Short of the high score of 10 when the landing beats it, past it otherwise.
        rider->addPoints(c.landing == LandsAfterTheEnd ? 9 : 40);
        if (c.landing != NoJump) {
            h.send(keyDown(SDLK_SPACE));
            ASSERT_TRUE(rider->isJumping());
        }
        rider->crash();
        if (c.landing == LandsAfterTheEnd) {
            h.frame(true);
            ASSERT_EQ(h.game.getState(), GameOver);
            for (int i = 0; i < 200 && h.game.getState() == GameOver; ++i) h.frame(c.drawn);
        } else {
            h.frame(c.drawn);
            ASSERT_EQ(h.game.getState(), NameEntry);
            for (int i = 0; i < 200 && rider->isJumping(); ++i) h.frame(c.drawn);
        }
        ASSERT_FALSE(rider->isJumping());
        ASSERT_EQ(rider->getScore()->getScore(), c.best);
        ASSERT_EQ(h.game.getState(), NameEntry);
        h.send(textInput("a"));
        h.send(textInput("b"));
        if (c.nameEntered) {
            h.send(keyDown(SDLK_RETURN));
            ASSERT_EQ(h.game.getState(), GameOver);
        }
        for (int i = 0; i < c.framesAfter; ++i) h.frame(c.drawn);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_TRUE(h.send(quit));
        EXPECT_EQ(h.close(), "");
        EXPECT_EQ(h.assets.readFile(SAVE), saveBytes({0, c.best, 'A', 'B', ' ', 0}));
    }
}

// The new file is written beside the old one and moved over it, so a failed write costs nothing.
TEST(GameSave, AFailedWriteLeavesTheOldFile)
{
    POSIX_ONLY("symbolic links any player may make");
    const std::string old = saveBytes({1, 500, 'T', 'O', 'P', 0});
    // The file's name leaves no room for a temporary one's beside it: no new file can even be opened.
    GameHarness h;
    const std::string kept = h.assets.linkToLongestName(SAVE, old);
    ASSERT_TRUE(h.load());
    h.game.getPlayer()->setHighScore(900);
    const std::string out = h.close();
    EXPECT_EQ(out.rfind("Error: Unable to save file! ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(h.assets.readFile(kept), old);
    EXPECT_TRUE(h.assets.temporariesOf(kept).empty());
}

TEST(GameSave, AFailedMoveLeavesWhatIsInTheFilesPlace)
{
    // The save file has become a directory that cannot be replaced: the move fails after the write.
    const std::string old = saveBytes({1, 500, 'T', 'O', 'P', 0});
    GameHarness h;
    h.assets.writeFile(SAVE, old);
    ASSERT_TRUE(h.load());
    std::filesystem::remove(h.assets.path(SAVE));
    std::filesystem::create_directories(h.assets.path("assets/save.bin/keep"));
    const std::string out = h.close();
    EXPECT_EQ(out.rfind("Error: Unable to save file! ", 0), 0u) << out;
    EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty()) << "the temporary file is cleaned up";
    EXPECT_TRUE(h.assets.exists("assets/save.bin/keep"));
}

TEST(GameSave, AFileThatCanBeNeitherReadNorCreatedFailsTheLoad)
{
    GameHarness h;
    std::filesystem::create_directory(h.assets.path(SAVE));
    EXPECT_FALSE(h.load());
    EXPECT_NE(h.loadOutput.find("Warning: Unable to open file! SDL Error: "), std::string::npos) << h.loadOutput;
    EXPECT_NE(h.loadOutput.find("Error: Unable to create file! SDL Error: "), std::string::npos) << h.loadOutput;
    EXPECT_EQ(h.loadOutput.find("New file created!"), std::string::npos);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Nothing of the failed start is saved over it.
    EXPECT_EQ(h.close(), "");
    EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
}

struct MissingCase {
    const char* asset;
    const char* message;
};

// A missing piece prints its message, every other step still runs, and the save file is left alone.
TEST(GameLoad, AMissingPieceFailsTheLoadButEveryStepRuns)
{
    const MissingCase cases[] = {
        {"rock.png", "Failed to load rock texture!\n"},
        {"ramp.png", "Failed to load ramp texture!\n"},
        {"rail.png", "Failed to load rail texture!\n"},
        {"tree.png", "Failed to load tree texture!\n"},
        {"stream.png", "Failed to laod stream texture!\n"},
        {"sound_icon.png", "Failed to load sound icon texture!\n"},
        {"play_button.png", "Failed to initialize play button!\n"},
        {"playagain_button.png", "Failed to initialize play again button!\n"},
        {"settings_button.png", "Failed to initialize settings button!\n"},
        {"small_size_button.png", "Failed to initialize small size button!\n"},
        {"medium_size_button.png", "Failed to initialize medium size button!\n"},
        {"large_size_button.png", "Failed to initialize large size button!\n"},
        {"snowboarder.png", "Failed to initialize mPlayer!\n"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.asset);
        GameHarness h({c.asset});
        EXPECT_FALSE(h.load());
        EXPECT_NE(h.loadOutput.find(c.message), std::string::npos) << h.loadOutput;
        EXPECT_EQ(h.loadOutput.find("Reading file"), std::string::npos);
        EXPECT_EQ(h.loadOutput.find("New file created!"), std::string::npos);
        EXPECT_FALSE(h.assets.exists(SAVE));
        EXPECT_TRUE(SDL_IsTextInputActive());
        // The later steps ran: the rider exists and the size buttons answered the window.
        EXPECT_NE(h.game.getPlayer(), nullptr);
        EXPECT_NE(h.game.getAudio(), nullptr);
        h.close();
        EXPECT_FALSE(h.assets.exists(SAVE)) << "a failed start writes nothing at shut-down";
    }
}

TEST(GameLoad, AMissingFontSkipsOnlyTheNameEntryTexts)
{
    GameHarness h({"font.ttf"});
    EXPECT_FALSE(h.load());
    EXPECT_NE(h.loadOutput.find("Failed to load font! SDL_ttf Error: "), std::string::npos) << h.loadOutput;
    EXPECT_EQ(h.loadOutput.find("Failed to load input text!"), std::string::npos);
    EXPECT_EQ(h.loadOutput.find("Failed to load input header!"), std::string::npos);
    EXPECT_FALSE(h.assets.exists(SAVE));
    // Without its texts the name entry still draws and takes letters.
    h.game.setState(NameEntry);
    h.send(textInput("q"));
    h.renderFrame();
    h.game.applyScale(0.5);
    EXPECT_EQ(h.game.getNameInput(), "Q");
}

TEST(GameLoad, AClosedGameIgnoresEverythingButQuit)
{
    GameHarness h;
    ASSERT_TRUE(h.load());
    h.close();
    EXPECT_EQ(h.game.getPlayer(), nullptr);
    EXPECT_EQ(h.close(), "") << "closing twice is harmless and writes nothing more";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(h.send(quit));
    EXPECT_FALSE(h.send(keyDown(SDLK_RETURN)));
    h.game.update(0.1);
    h.renderFrame();
    h.game.reset();
    EXPECT_EQ(h.game.getState(), Menu);
}

TEST(GameLoad, NeverLoadedIsHarmless)
{
    GameHarness h;
    EXPECT_FALSE(h.send(mouseDown()));
    h.game.update(0.1);
    h.game.render();
    h.game.renderSettings();
    h.game.checkSizeButtons();
    h.game.setWindowSize(Large);
    EXPECT_EQ(h.game.getSizeChoice(), Large);
    EXPECT_EQ(h.close(), "");
    EXPECT_FALSE(h.assets.exists(SAVE));
}

} // namespace
