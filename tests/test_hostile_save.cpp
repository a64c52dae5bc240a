// Save files nobody meant to write: every length around the fields, random bytes, out-of-range values, odd
// name bytes, a directory in the file's place and files the player may not read or write. The game starts
// (or refuses to) as it should, never crashes on what it read, and never writes back less than it read.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "AsPlayer.h"
#include "GameHarness.h"
#include "SaveBytes.h"

namespace {

const char* const SAVE = "assets/save.bin";

// What the game holds after loading: the things a save file carries.
struct Held {
    SizeChoice size;
    int highScore;
    std::string name;
    bool muted;
    bool operator==(const Held& o) const
    {
        return size == o.size && highScore == o.highScore && name == o.name && muted == o.muted;
    }
};

std::ostream& operator<<(std::ostream& out, const Held& h)
{
    out << "size " << h.size << ", high score " << h.highScore << ", name bytes";
    for (char c : h.name) out << ' ' << static_cast<int>(static_cast<Uint8>(c));
    return out << (h.muted ? ", muted" : ", sound on");
}

// The fields a file holds whole; a field the end of the file cuts through may read as 0 or as the bytes
// present, so both readings are returned.
std::vector<Held> readingsOf(const std::string& bytes)
{
    std::vector<Held> readings;
    for (bool partialLands : {false, true}) {
        Sint32 f[6] = {0, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < 6; ++i) {
            if (bytes.size() >= 4 * (i + 1)) {
                f[i] = saveFieldAt(bytes, i);
            } else if (partialLands && bytes.size() > 4 * i) {
                std::string padded = bytes.substr(4 * i) + std::string(4, '\0');
                f[i] = saveFieldAt(padded, 0);
            }
        }
        const SizeChoice size = (f[0] >= 0 && f[0] <= 2) ? static_cast<SizeChoice>(f[0]) : Small;
        std::string name;
        for (int i = 2; i <= 4; ++i) name += static_cast<char>(f[i] & 0xFF);
        readings.push_back({size, f[1], name, f[5] != 0});
    }
    return readings;
}

// The 24 bytes a shut-down writes for what the game holds.
std::string fileFor(const Held& held)
{
    std::vector<Sint32> values = {held.size, held.highScore};
    for (char c : held.name) values.push_back(static_cast<signed char>(c));
    values.push_back(held.muted ? 1 : 0);
    return saveBytes(values);
}

Held heldBy(const UGame& game)
{
    return {game.getSizeChoice(), game.getPlayer()->getHighScore(), game.getPlayer()->getHighScoreName(),
            game.getAudio()->isMuted()};
}

std::string randomBytes(unsigned seed, size_t count)
{
    std::mt19937 rng(seed);
    std::string out;
    for (size_t i = 0; i < count; ++i) out += static_cast<char>(rng() & 0xFF);
    return out;
}

// Draws every screen once, so what was read is shown, not only stored.
void visitEveryScreen(GameHarness& h)
{
    for (GameState state : {Menu, Playing, GameOver, MenuSettings, PlayingSettings, GameOverSettings, NameEntry}) {
        h.game.setState(state);
        h.renderFrame();
    }
    h.game.setState(NameEntry);
    h.send(textInput("\xFF"));
    h.renderFrame();
    h.game.setState(Menu);
}

struct ContentCase {
    const char* name;
    std::string bytes;
};

std::vector<ContentCase> contentCases()
{
    const std::string full = saveBytes({1, 777, 'K', 'E', 'L', 1});
    std::vector<ContentCase> cases;
    for (size_t length : {0, 1, 4, 7, 8, 23, 24}) {
        cases.push_back({"the first bytes of a full file", full.substr(0, length)});
    }
    cases.push_back({"25 bytes", full + "\x7F"});
    cases.push_back({"4096 bytes", full + std::string(4096 - 24, '\xFF')});
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) cases.push_back({"24 random bytes", randomBytes(seed, 24)});
    cases.push_back({"4096 random bytes", randomBytes(6, 4096)});
    cases.push_back({"13 random bytes", randomBytes(7, 13)});
    cases.push_back({"window size -1", saveBytes({-1, 5, 'a', 'b', 'c', 0})});
    cases.push_back({"window size 3", saveBytes({3, 5, 'a', 'b', 'c', 0})});
    cases.push_back({"window size 2^31-1", saveBytes({INT_MAX, 5, 'a', 'b', 'c', 0})});
    cases.push_back({"window size -2^31", saveBytes({INT_MIN, 5, 'a', 'b', 'c', 0})});
    cases.push_back({"high score -1", saveBytes({2, -1, 'a', 'b', 'c', 0})});
    cases.push_back({"the lowest high score", saveBytes({2, INT_MIN, 'a', 'b', 'c', 0})});
    cases.push_back({"the highest high score", saveBytes({2, INT_MAX, 'a', 'b', 'c', 0})});
    cases.push_back({"name bytes 0, 127, 128", saveBytes({0, 9, 0, 127, 128, 0})});
    cases.push_back({"name byte 255 three times", saveBytes({0, 9, 255, 255, 255, 0})});
    cases.push_back({"name bytes stored sign-extended", saveBytes({0, 9, -128, -1, 0, 0})});
    cases.push_back({"name fields with high bits set", saveBytes({0, 9, INT_MIN, INT_MAX, -256, 0})});
    cases.push_back({"sound field -2^31", saveBytes({0, 9, 'a', 'b', 'c', INT_MIN})});
    return cases;
}

TEST(HostileSave, ContentIsReadAsFarAsItGoesAndWrittenBackWhole)
{
    for (const ContentCase& c : contentCases()) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        GameHarness h;
        h.assets.writeFile(SAVE, c.bytes);
        ASSERT_TRUE(h.load()) << h.loadOutput;
        EXPECT_NE(h.loadOutput.find("Reading file...!\n"), std::string::npos) << h.loadOutput;
        EXPECT_EQ(h.loadOutput.find("New file created!"), std::string::npos);

        const Held held = heldBy(h.game);
        const std::vector<Held> readings = readingsOf(c.bytes);
        EXPECT_TRUE(held == readings[0] || held == readings[1])
            << "holds " << held << "; the file says " << readings[0];
        EXPECT_EQ(h.assets.readFile(SAVE), c.bytes) << "reading leaves the file as it was";
        const int widths[] = {700, 1100, 1500};
        EXPECT_EQ(h.pixelSize().first, widths[held.size]);

        visitEveryScreen(h);
        // The end-of-run screen rightly lets the run's score of 0 beat a negative high score; nothing else
        // that is saved may change, and the file gets what is held, so nothing read is lost.
        Held atExit = heldBy(h.game);
        EXPECT_GE(atExit.highScore, held.highScore);
        atExit.highScore = held.highScore;
        EXPECT_EQ(atExit, held);
        atExit = heldBy(h.game);
        EXPECT_EQ(h.close(), "");
        EXPECT_EQ(h.assets.readFile(SAVE), fileFor(atExit));
    }
}

TEST(HostileSave, ADirectoryInThePlaceOfTheFileStopsTheStartAndStays)
{
    GameHarness h;
    std::filesystem::create_directories(h.assets.path("assets/save.bin/inside"));
    EXPECT_FALSE(h.load());
    EXPECT_NE(h.loadOutput.find("Warning: Unable to open file! SDL Error: "), std::string::npos) << h.loadOutput;
    EXPECT_NE(h.loadOutput.find("Error: Unable to create file! SDL Error: "), std::string::npos) << h.loadOutput;
    EXPECT_EQ(h.close(), "");
    EXPECT_TRUE(std::filesystem::is_directory(h.assets.path("assets/save.bin/inside")));
    EXPECT_TRUE(h.assets.temporariesOf(SAVE).empty());
}

struct PermissionCase {
    const char* name;
    mode_t mode;
};

// A file the player may not both read and write cannot be used, and must not be emptied either: the game
// refuses to start and leaves the file, score and all, as it was.
TEST(HostileSave, AFileThePlayerMayNotReadOrWriteIsLeftAlone)
{
    RUN_AS_PLAYER();
    const PermissionCase cases[] = {
        {"neither readable nor writable", 0000},
        {"read-only", 0444},
        {"write-only", 0200},
    };
    const std::string stored = saveBytes({2, 4321, 'T', 'O', 'P', 0});
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.assets.writeFile(SAVE, stored);
        ASSERT_EQ(chmod(h.assets.path(SAVE).c_str(), c.mode), 0);
        EXPECT_FALSE(h.load());
        EXPECT_NE(h.loadOutput.find("Warning: Unable to open file! SDL Error: "), std::string::npos) << h.loadOutput;
        EXPECT_NE(h.loadOutput.find("Error: Unable to create file! SDL Error: "), std::string::npos) << h.loadOutput;
        EXPECT_EQ(h.loadOutput.find("New file created!"), std::string::npos) << h.loadOutput;
        EXPECT_EQ(h.close(), "");
        chmod(h.assets.path(SAVE).c_str(), 0644);
        EXPECT_EQ(h.assets.readFile(SAVE), stored);
    }
}

} // namespace
