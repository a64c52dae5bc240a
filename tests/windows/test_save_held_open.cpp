// Windows lets a program hold a file open so that nothing may replace it (a virus scanner looking at a new
// save, a backup or sync tool): the save tries again for a moment, writes in place once the file is still
// held, and keeps the old bytes, saying why, when even that is refused. The same holds for the settings file.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "AssetDir.h"
#include "Capture.h"
#include "GameHarness.h"
#include "SaveBytes.h"
#include "game/SaveFile.h"
#include "game/SettingsFile.h"

namespace {

const char* const SAVE = "assets/save.bin";
const char* const SETTINGS = "assets/settings.cfg";

// Opens the file as another program would, sharing only what `share` allows: never deletion or renaming.
HANDLE holdOpen(const std::string& path, DWORD share)
{
    return CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether a file held so can be replaced at all: the whole point of the checks below.
DWORD replaceError(const AssetDir& dir, const std::string& target)
{
    dir.writeFile("assets/probe", "x");
    const std::wstring from = std::filesystem::path(dir.path("assets/probe")).wstring();
    const std::wstring to = std::filesystem::path(target).wstring();
    const DWORD error = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : GetLastError();
    DeleteFileW(from.c_str());
    return error;
}

SaveFile::Fields newFields()
{
    SaveFile::Fields f;
    f.sizeChoice = 2;
    f.highScore = 900;
    f.name[0] = 'N';
    f.name[1] = 'E';
    f.name[2] = 'W';
    return f;
}

TEST(SaveHeldOpen, AFileHeldForAMomentIsReplacedOnceItIsLetGo)
{
    AssetDir dir;
    dir.writeFile(SAVE, saveBytes({1, 500, 'O', 'L', 'D', 0}));
    HANDLE held = holdOpen(dir.path(SAVE), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_NE(replaceError(dir, dir.path(SAVE)), 0u) << "a file held without sharing its deletion was replaced";

    const auto start = std::chrono::steady_clock::now();
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    SaveFile save(SAVE);
    std::string error;
    const bool saved = save.write(newFields(), error);
    const auto took = std::chrono::steady_clock::now() - start;
    release.join();

    EXPECT_TRUE(saved) << error;
    EXPECT_FALSE(save.wroteInPlace());
    EXPECT_GE(took, std::chrono::milliseconds(250)) << "the write cannot have waited for the file to be let go";
    EXPECT_EQ(dir.readFile(SAVE), saveBytes({2, 900, 'N', 'E', 'W', 0}));
    EXPECT_TRUE(dir.temporariesOf(SAVE).empty());
}

struct HeldCase {
    const char* name;
    DWORD share;
    std::string saveOutput;
    bool newBytes;
};

// Held for good: a holder that shares writing gets the new score written over the file in place, one that
// shares nothing keeps the old; the game says which, as it does wherever the safe write is refused.
TEST(SaveHeldOpen, AFileHeldToTheEndIsWrittenInPlaceOrKeptWithTheReason)
{
    const HeldCase cases[] = {
        {"held sharing reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE,
         "Warning: Save folder is not writable; saved in place.\n", true},
        {"held sharing reading only", FILE_SHARE_READ, "Error: Unable to save file! Permission denied\n", false},
        {"held sharing nothing", 0, "Error: Unable to save file! Permission denied\n", false},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = saveBytes({1, 500, 'O', 'L', 'D', 0, 7, 7});
        GameHarness h;
        h.assets.writeFile(SAVE, old);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        h.game.getPlayer()->setHighScore(900);
        h.game.getPlayer()->setHighScoreName("NEW");
        HANDLE held = holdOpen(h.assets.path(SAVE), c.share);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const std::string out = h.close();
        CloseHandle(held);
        EXPECT_EQ(out, c.saveOutput);
        EXPECT_EQ(h.assets.readFile(SAVE), c.newBytes ? saveBytes({1, 900, 'N', 'E', 'W', 0}) : old);
        EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
    }
}

TEST(SaveHeldOpen, ASettingsFileHeldToTheEndIsReportedAndKept)
{
    AssetDir dir;
    dir.writeFile(SETTINGS, "fullscreen=0\n");
    HANDLE held = holdOpen(dir.path(SETTINGS), FILE_SHARE_READ);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    bool written = true;
    const std::string out = captureStdout([&] { written = SettingsFile(SETTINGS).writeFullscreen(true); });
    CloseHandle(held);
    EXPECT_FALSE(written);
    EXPECT_EQ(out, "Error: Unable to save settings file! Permission denied\n");
    EXPECT_EQ(dir.readFile(SETTINGS), "fullscreen=0\n");
    EXPECT_TRUE(dir.temporariesOf(SETTINGS).empty());
}

} // namespace
