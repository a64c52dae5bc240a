// The real game killed outright (SIGKILL) at many moments around its shut-down, when it writes the save
// file, a good number of them while the new file is being written: afterwards the file always holds
// either the old 24 bytes or the new 24 bytes, never a mix, a shorter file or nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "AssetDir.h"
#include "GameProcess.h"
#include "SaveBytes.h"
#include "media/SaveFileWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The file before: an unknown window size, name fields with high bits and a sound field of 5. The game
// reads it as small, "ABC", muted, and writes those back, so the two files differ in four fields.
const std::string OLD_SAVE = saveBytes({9, 1234, 0x141, 0x142, 0x143, 5});
const std::string NEW_SAVE = saveBytes({0, 1234, 'A', 'B', 'C', 1});

struct Tally {
    int kills = 0;
    int oldKept = 0;
    int newWritten = 0;
    int tempLeft = 0;
};

void sleepMicroseconds(long us)
{
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

class SaveKill : public testing::Test {
protected:
    void SetUp() override { resetSave(); }

    void resetSave()
    {
        dir.writeFile("assets/save.bin", OLD_SAVE);
        dir.removeTemporariesOf("assets/save.bin");
    }

    bool tempExists() const { return !dir.temporariesOf("assets/save.bin").empty(); }

    // The save file must be one of the two whole versions; the leftover temporary file is counted.
    void checkSave(Tally& tally, const std::string& moment)
    {
        const std::string now = dir.readFile("assets/save.bin");
        ++tally.kills;
        if (now == OLD_SAVE) ++tally.oldKept;
        if (now == NEW_SAVE) ++tally.newWritten;
        if (tempExists()) ++tally.tempLeft;
        EXPECT_TRUE(now == OLD_SAVE || now == NEW_SAVE) << "killed " << moment << ": " << now.size() << " bytes";
        resetSave();
    }

    // Starts the game and waits until it has read the save file and runs its frames.
    bool startRunning(GameProcess& game)
    {
        if (!game.started()) return false;
        if (!game.waitForOutput("Reading file...!", 60000)) return false;
        // The first frames follow at once; a quit request from here on goes through the whole shut-down.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    }

    AssetDir dir;
};

TEST_F(SaveKill, TheSaveFileIsAlwaysTheOldOrTheNewOne)
{
    // A clean shut-down first: it writes the new file, and its length sets the span of the kills below.
    long shutDownUs = 0;
    {
        GameProcess game(dir.root());
        ASSERT_TRUE(startRunning(game)) << game.output();
        const auto asked = Clock::now();
        kill(game.pid(), SIGTERM);
        const int status = game.reap();
        shutDownUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
        ASSERT_EQ(dir.readFile("assets/save.bin"), NEW_SAVE) << game.output();
        resetSave();
    }

    Tally tally;
    // During loading and the first frames: nothing has been written yet.
    for (int i = 0; i < 6; ++i) {
        GameProcess game(dir.root());
        ASSERT_TRUE(game.started());
        sleepMicroseconds(i * 40000L);
        kill(game.pid(), SIGKILL);
        game.reap();
        checkSave(tally, "while loading, " + std::to_string(i * 40) + " ms after the start");
    }

    // From the quit request on, in even steps across the whole shut-down and a little beyond.
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        GameProcess game(dir.root());
        ASSERT_TRUE(startRunning(game)) << game.output();
        const long delay = shutDownUs * 6 / 5 * i / (steps - 1);
        kill(game.pid(), SIGTERM);
        sleepMicroseconds(delay);
        kill(game.pid(), SIGKILL);
        game.reap();
        checkSave(tally, std::to_string(delay) + " us after the quit request");
    }

    // Right inside the write: as soon as the temporary file appears, and a little later, with the delay
    // varied until enough kills have landed while the new file was being written (the temporary file is
    // still there afterwards): those are the kills a torn save would show up in.
    const int wantedInWrite = 8;
    int inWrite = 0;
    int attempts = 0;
    for (; attempts < 80 && inWrite < wantedInWrite; ++attempts) {
        GameProcess game(dir.root());
        ASSERT_TRUE(startRunning(game)) << game.output();
        kill(game.pid(), SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!tempExists() && waitpid(game.pid(), nullptr, WNOHANG) == 0 && Clock::now() < deadline) {}
        const auto spotted = Clock::now();
        const int delayUs = (attempts % 16) * 25;
        while (Clock::now() - spotted < std::chrono::microseconds(delayUs)) {}
        kill(game.pid(), SIGKILL);
        game.reap();
        if (tempExists()) ++inWrite;
        checkSave(tally, std::to_string(delayUs) + " us after the temporary file appeared");
    }
    EXPECT_GE(inWrite, wantedInWrite) << "only " << inWrite << " of " << attempts
                                      << " kills landed while the new file was being written";

    printf("%d kills (shut-down takes %ld us): the old file kept %d times, the new one written %d times, "
           "a temporary file left behind %d times\n",
           tally.kills, shutDownUs, tally.oldKept, tally.newWritten, tally.tempLeft);
    EXPECT_EQ(tally.oldKept + tally.newWritten, tally.kills);
}

// Temporary files left by killed runs stop neither the next start nor its save, nor are they used or
// emptied: one of them has the very name this game's first write would take (a killed game that had its
// process id), and the other may as well be a game still writing beside this one, so both are left alone.
TEST_F(SaveKill, LeftoverTemporaryFilesAreHarmless)
{
    const std::string leftover(11, '\x7F');
    const std::string otherGame = SaveFileWriter::temporaryPath("assets/save.bin", 4194304, 1);
    dir.writeFile(otherGame, leftover);
    GameProcess game(dir.root());
    ASSERT_TRUE(game.started());
    const std::string sameId =
        SaveFileWriter::temporaryPath("assets/save.bin", static_cast<unsigned long>(game.pid()), 1);
    dir.writeFile(sameId, leftover);
    ASSERT_TRUE(startRunning(game)) << game.output();
    kill(game.pid(), SIGTERM);
    const int status = game.reap();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
    EXPECT_EQ(dir.readFile("assets/save.bin"), NEW_SAVE);
    std::vector<std::string> expected = {otherGame, sameId};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.temporariesOf("assets/save.bin"), expected);
    EXPECT_EQ(dir.readFile(otherGame), leftover);
    EXPECT_EQ(dir.readFile(sameId), leftover);
}

} // namespace
