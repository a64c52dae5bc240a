// Two games started by one player and closed at about the same moment, both writing the save file and
// the settings file: the file is always one of the two whole versions (the last game to write wins), it
// is never seen empty or torn in between, and neither game reports a failure for a save that landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "GameProcess.h"
#include "RacingWrites.h"
#include "SaveBytes.h"
#include "game/SaveFile.h"
#include "game/SettingsFile.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const SAVE = "assets/save.bin";
const char* const SETTINGS = "assets/settings.cfg";
const char* const SAVE_FAILED = "Error: Unable to save file!";
const char* const SETTINGS_FAILED = "Error: Unable to save settings file!";
const char* const LOADED = "No settings file (assets/settings.cfg), starting in a window.";

SaveFile::Fields fieldsOf(const std::string& bytes)
{
    return SaveFile::decode(reinterpret_cast<const Uint8*>(bytes.data()), bytes.size());
}

// The save written as the game writes it at shut-down, with its failure message.
bool writeSave(const SaveFile::Fields& fields)
{
    std::string error;
    SaveFile save(SAVE);
    const bool saved = save.write(fields, error);
    if (!saved) printf("%s %s\n", SAVE_FAILED, error.c_str());
    return saved;
}

bool isOneOf(const std::string& content, const std::vector<std::string>& versions)
{
    return std::find(versions.begin(), versions.end(), content) != versions.end();
}

std::string shown(const std::string& content)
{
    std::string out;
    for (unsigned char c : content) {
        char hex[4];
        snprintf(hex, sizeof(hex), "%02X ", c);
        out += hex;
    }
    return std::to_string(content.size()) + " bytes: " + out;
}

// How long one write takes here, so the delays between the two cover it and a little more.
template <class Write>
long microsecondsFor(Write write)
{
    std::vector<long> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        write();
        times.push_back(
            static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count()));
    }
    std::sort(times.begin(), times.end());
    return std::max(times[2], 1L);
}

struct RaceCase {
    std::string before; // the file as the two find it
    std::string first;  // what each of them writes
    std::string second;
    std::function<bool()> writeFirst;
    std::function<bool()> writeSecond;
    const char* failure = ""; // the message a failed write prints
};

// Many rounds, one of the two let go later by a delay that grows from nothing to half again as long as a
// write takes, first on one side and then on the other.
void raceManyTimes(const AssetDir& dir, const char* file, const RaceCase& c, long writeUs, int rounds)
{
    int firstWon = 0;
    int secondWon = 0;
    for (int round = 0; round < rounds; ++round) {
        if (c.before == NO_FILE) {
            std::remove(dir.path(file).c_str());
        } else {
            dir.writeFile(file, c.before);
        }
        const long delay = writeUs * 3 / 2 * (round / 2) / std::max(rounds / 2 - 1, 1);
        const bool firstLater = round % 2 == 0;
        const WriteRace race =
            raceWrites(file, c.writeFirst, firstLater ? delay : 0, c.writeSecond, firstLater ? 0 : delay);
        const std::string trace = "round " + std::to_string(round) + ", " + (firstLater ? "first" : "second") +
                                  " let go " + std::to_string(delay) + " us later";
        for (const RacedWrite& w : race.writes) {
            EXPECT_TRUE(w.succeeded) << trace << ": " << w.output;
            EXPECT_EQ(w.output.find(c.failure), std::string::npos) << trace << ": " << w.output;
        }
        const std::string now = dir.readFile(file);
        EXPECT_TRUE(now == c.first || now == c.second) << trace << ", the file holds " << shown(now);
        for (const std::string& seen : race.seen) {
            EXPECT_TRUE(isOneOf(seen, {c.before, c.first, c.second})) << trace << ", seen meanwhile " << shown(seen);
        }
        EXPECT_TRUE(dir.temporariesOf(file).empty()) << trace << ": " << dir.temporariesOf(file).front();
        firstWon += now == c.first;
        secondWon += now == c.second;
        if (testing::Test::HasFailure()) return;
    }
    printf("%d rounds, a write taking %ld us: the first won %d times, the second %d times\n", rounds, writeUs, firstWon,
           secondWon);
}

TEST(TwoGames, SavesWrittenAtOnceLeaveOneWholeFile)
{
    AssetDir dir;
    const std::string first = saveBytes({1, 4100, 'O', 'N', 'E', 0});
    const std::string second = saveBytes({2, 4200, 'T', 'W', 'O', 1});
    const SaveFile::Fields firstFields = fieldsOf(first);
    const SaveFile::Fields secondFields = fieldsOf(second);
    dir.writeFile(SAVE, first);
    const long writeUs = microsecondsFor([&] { writeSave(firstFields); });
    RaceCase c;
    c.before = saveBytes({0, 10, 'O', 'L', 'D', 0});
    c.first = first;
    c.second = second;
    c.writeFirst = [&] { return writeSave(firstFields); };
    c.writeSecond = [&] { return writeSave(secondFields); };
    c.failure = SAVE_FAILED;
    raceManyTimes(dir, SAVE, c, writeUs, 200);
}

TEST(TwoGames, SettingsWrittenAtOnceLeaveOneWholeFile)
{
    AssetDir dir;
    const SettingsFile settings(SETTINGS);
    const long writeUs = microsecondsFor([&] { settings.writeFullscreen(true); });
    const auto write = [&](bool fullscreen) {
        return [&settings, fullscreen] { return settings.writeFullscreen(fullscreen); };
    };
    // As a player may have left it by hand, and not there at all, as on the first switch.
    for (const std::string& before : {std::string("fullscreen=0"), std::string(NO_FILE)}) {
        SCOPED_TRACE("before: " + before);
        RaceCase c;
        c.before = before;
        c.first = SettingsFile::contents(true);
        c.second = SettingsFile::contents(false);
        c.writeFirst = write(true);
        c.writeSecond = write(false);
        c.failure = SETTINGS_FAILED;
        raceManyTimes(dir, SETTINGS, c, writeUs, 100);
    }
}

// Two real games, each of which read a save of its own at its start, asked to quit (SIGTERM, an orderly
// shut-down) at nearly the same moment, the second a little before or after the first.
TEST(TwoGames, RealGamesClosingAtOnceLeaveOneWholeSave)
{
    AssetDir dir;
    const std::string first = saveBytes({1, 4100, 'O', 'N', 'E', 0});
    const std::string second = saveBytes({2, 4200, 'T', 'W', 'O', 1});
    const std::string between = saveBytes({0, 10, 'O', 'L', 'D', 0});
    const int rounds = 16;
    int firstWon = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each game reads its own version; the file then holds a third, as if a third game had written it.
        // Loading ends with the settings file, so once a game has said it found none, its frames follow.
        dir.writeFile(SAVE, first);
        GameProcess one(dir.root());
        ASSERT_TRUE(one.started() && one.waitForOutput(LOADED, 60000)) << one.output();
        dir.writeFile(SAVE, second);
        GameProcess two(dir.root());
        ASSERT_TRUE(two.started() && two.waitForOutput(LOADED, 60000)) << two.output();
        dir.writeFile(SAVE, between);

        // From 8 ms one way to 8 ms the other, half a frame of the game's loop either side.
        const long offsetUs = -8000 + 16000L * round / (rounds - 1);
        GameProcess& early = offsetUs < 0 ? two : one;
        GameProcess& late = offsetUs < 0 ? one : two;
        kill(early.pid(), SIGTERM);
        const auto until = Clock::now() + std::chrono::microseconds(offsetUs < 0 ? -offsetUs : offsetUs);
        while (Clock::now() < until) {}
        kill(late.pid(), SIGTERM);

        const std::string trace =
            "round " + std::to_string(round) + ", the second asked " + std::to_string(offsetUs) + " us after the first";
        std::vector<std::string> seen;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        bool oneDone = false;
        bool twoDone = false;
        while (!(oneDone && twoDone) && Clock::now() < deadline) {
            const std::string now = contentOf(dir.path(SAVE));
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            oneDone = one.hasExited();
            twoDone = two.hasExited();
        }
        for (GameProcess* game : {&one, &two}) {
            const int status = game->reap();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace << ": " << game->output();
            EXPECT_EQ(game->output().find(SAVE_FAILED), std::string::npos) << trace << ": " << game->output();
        }
        const std::string now = dir.readFile(SAVE);
        EXPECT_TRUE(now == first || now == second) << trace << ", the file holds " << shown(now);
        for (const std::string& s : seen) {
            EXPECT_TRUE(isOneOf(s, {between, first, second})) << trace << ", seen meanwhile " << shown(s);
        }
        EXPECT_TRUE(dir.temporariesOf(SAVE).empty()) << trace;
        firstWon += now == first;
        if (HasFailure()) return;
    }
    printf("%d rounds: the first game's save won %d times, the second's %d times\n", rounds, firstWon,
           rounds - firstWon);
}

} // namespace
