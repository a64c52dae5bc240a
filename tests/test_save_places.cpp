// Where the save file lives as the player left it: a folder the game may not write to, a file that is a
// link to another place, and a file with permissions of its own. The score is saved in each, and the
// player's set-up stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AsPlayer.h"
#include "GameHarness.h"
#include "PosixOnly.h"
#include "SaveBytes.h"

namespace fs = std::filesystem;

namespace {

const char* const SAVE = "assets/save.bin";
const char* const IN_PLACE_NOTE = "Warning: Save folder is not writable; saved in place.\n";

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

struct FolderCase {
    const char* name;
    std::string before;
    std::string after;
};

// The folder refuses the temporary file but the file itself may be written: the new score goes over the
// old file in place, all 24 bytes of it, and the player is told once.
TEST(SavePlaces, AFolderThatRefusesNewFilesIsSavedInPlace)
{
    RUN_AS_PLAYER();
    const FolderCase cases[] = {
        {"a full file", saveBytes({1, 500, 'O', 'L', 'D', 0}), saveBytes({1, 900, 'N', 'E', 'W', 0})},
        {"a first-run file of 8 bytes", saveBytes({0, 0}), saveBytes({0, 900, 'N', 'E', 'W', 0})},
        {"a file with bytes beyond the fields", saveBytes({1, 500, 'O', 'L', 'D', 1, 7, 7}),
         saveBytes({1, 900, 'N', 'E', 'W', 1})},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.assets.writeFile(SAVE, c.before);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        h.game.getPlayer()->setHighScore(900);
        h.game.getPlayer()->setHighScoreName("NEW");
        const std::string folder = h.assets.path("assets");
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const std::string out = h.close();
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(out, IN_PLACE_NOTE);
        EXPECT_EQ(count(out, IN_PLACE_NOTE), 1u);
        EXPECT_EQ(h.assets.readFile(SAVE), c.after);
        EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
    }
}

// Neither a temporary file nor the file itself may be written: the old score stays, and the failure says why.
TEST(SavePlaces, AFolderAndFileThatBothRefuseKeepTheOldScore)
{
    RUN_AS_PLAYER();
    const std::string old = saveBytes({1, 500, 'O', 'L', 'D', 0});
    GameHarness h;
    h.assets.writeFile(SAVE, old);
    ASSERT_TRUE(h.load()) << h.loadOutput;
    h.game.getPlayer()->setHighScore(900);
    const std::string folder = h.assets.path("assets");
    ASSERT_EQ(chmod(h.assets.path(SAVE).c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string out = h.close();
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(out, "Error: Unable to save file! Permission denied\n");
    EXPECT_EQ(h.assets.readFile(SAVE), old);
}

struct LinkCase {
    const char* name;
    bool absolute;
};

// A save file that is a link is written where it points; the link stays a link and nothing is left behind.
TEST(SavePlaces, ALinkedSaveFileIsWrittenThroughToItsTarget)
{
    POSIX_ONLY("symbolic links any player may make");
    const LinkCase cases[] = {{"a relative link", false}, {"an absolute link", true}};
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        fs::create_directory(h.assets.path("elsewhere"));
        h.assets.writeFile("elsewhere/kept.bin", saveBytes({2, 77, 'L', 'N', 'K', 0}));
        const fs::path target =
            c.absolute ? fs::path(h.assets.path("elsewhere/kept.bin")) : fs::path("../elsewhere/kept.bin");
        fs::create_symlink(target, h.assets.path(SAVE));
        ASSERT_TRUE(h.load()) << h.loadOutput;
        EXPECT_EQ(h.game.getPlayer()->getHighScore(), 77);
        h.game.getPlayer()->setHighScore(300);

        EXPECT_EQ(h.close(), "");
        EXPECT_TRUE(fs::is_symlink(h.assets.path(SAVE)));
        EXPECT_EQ(fs::read_symlink(h.assets.path(SAVE)), target);
        EXPECT_EQ(h.assets.readFile("elsewhere/kept.bin"), saveBytes({2, 300, 'L', 'N', 'K', 0}));
        EXPECT_TRUE(h.assets.temporariesOf("elsewhere/kept.bin").empty());
        EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
    }
}

// The written file keeps the permission bits it had, not those a new file would get.
TEST(SavePlaces, TheFileKeepsItsPermissionBits)
{
    POSIX_ONLY("permission bits");
    const mode_t modes[] = {0600, 0664, 0640, 0604};
    for (mode_t mode : modes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        GameHarness h;
        h.assets.writeFile(SAVE, saveBytes({0, 1, 'a', 'b', 'c', 0}));
        ASSERT_EQ(chmod(h.assets.path(SAVE).c_str(), mode), 0);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        h.game.getPlayer()->setHighScore(2);
        EXPECT_EQ(h.close(), "");
        EXPECT_EQ(h.assets.readFile(SAVE), saveBytes({0, 2, 'a', 'b', 'c', 0}));
        EXPECT_EQ(modeOf(h.assets.path(SAVE)), mode);
    }
}

} // namespace
