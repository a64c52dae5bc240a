// The recorded sessions under tests/replays/: each replays frame by frame to the recorded state and save file
// and still shows what it was kept for; a replay notices any change to what the game does; the recording's
// lines read back as they were written.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "SessionFeatures.h"
#include "SessionReplay.h"
#include "SourceDir.h"
#include "app/SessionRecording.h"
#include "game/StateDigest.h"
#include "game/UGame.h"

namespace {

// Takes the bare session name, without folder or extension: "mute" becomes <source
// dir>/tests/replays/mute.session.
std::string replayPath(const std::string& name)
{
    return sourceDir() + "/tests/replays/" + name + ".session";
}

// Uses EXPECT because a gtest ASSERT can only return from a void function. After a failed read the
// caller still gets a recording, so a test that indexes its frames has to check them first.
SessionRecording readRecording(const std::string& name)
{
    SessionRecording recording;
    std::string error;
    EXPECT_TRUE(recording.read(replayPath(name), error)) << error;
    return recording;
}

// The name is both the file's stem and, with its dashes replaced, the test's suffix. The strings
// in shows are passed to SessionFeatures::saw, so they must be spelled as that class spells them.
struct KeptSession {
    const char* name;
    std::set<std::string> shows;
};

// gtest finds this by argument-dependent lookup, so it has to stay in KeptSession's namespace.
// Without it a failure would print the parameter in gtest's default form instead of by its name.
void PrintTo(const KeptSession& session, std::ostream* out)
{
    *out << session.name;
}

class Replays : public testing::TestWithParam<KeptSession> {};

// One replay serves both checks: while it runs, the watch callback feeds the game to the feature
// collector, and afterwards the outcome is held against the recording. The features come last,
// since what a diverged replay shows says nothing about the recorded session.
TEST_P(Replays, ReplayToTheRecordedStateAndSaveAndShowWhatTheyAreKeptFor)
{
    const SessionRecording recording = readRecording(GetParam().name);
    ASSERT_FALSE(recording.frames.empty());
    SessionFeatures features;
    SessionReplay::Options options;
    // The callback holds features by reference, so features must outlive the run.
    options.watch = [&features](size_t, const UGame& game) { features.watch(game); };
    const SessionReplay::Outcome outcome = SessionReplay::run(recording, options);

    ASSERT_TRUE(outcome.started) << outcome.error;
    ASSERT_EQ(outcome.loaded, recording.loaded);
    // The frames after the first that differs differ because of it: that one says what went otherwise.
    ASSERT_EQ(outcome.firstDifference, -1) << outcome.difference;
    // Catches a replay that found no difference but ended before the recording did.
    EXPECT_EQ(outcome.digests.size(), recording.frames.size());
    // The byte comparison below needs a recorded end: a session without its closing save has
    // nothing to compare with.
    EXPECT_TRUE(recording.ended && recording.leftSave);
    // Compared as hex so that a failure prints readable text rather than raw bytes.
    EXPECT_EQ(SessionRecording::toHex(outcome.savedBytes), SessionRecording::toHex(recording.savedBytes));
    for (const std::string& feature : GetParam().shows)
        EXPECT_TRUE(features.saw(feature)) << "no " << feature << "; the session shows " << features.list();
}

INSTANTIATE_TEST_SUITE_P(
    Kept, Replays,
    testing::Values(
        KeptSession{"first-run", {"crash", "grind", "stream jump", "new high score", "name entered", "play again"}},
        KeptSession{"ramp-jump", {"ramp jump", "grind", "stream jump", "crash"}},
        KeptSession{"settings-in-run", {"settings in a run", "size on the menu", "size in a run"}},
        KeptSession{"mute", {"mute", "unmute", "settings in a run", "crash"}},
        KeptSession{"play-again", {"crash", "play again"}},
        KeptSession{"fullscreen", {"fullscreen", "size on the menu"}}),
    [](const testing::TestParamInfo<KeptSession>& info) {
        // gtest accepts only letters, digits and underscores in a parameter's name, and names must
        // be unique in the suite: "ramp-jump" runs as Kept/Replays.<test>/ramp_jump.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

// The event starts zeroed, so a field the caller leaves alone is 0 and not stack garbage.
SDL_Event withType(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// Builds a drawn 16 ms frame with the same time on both clocks. It sets no digest, so such a frame
// has no recorded state to be checked against.
SessionFrame frameWith(Uint32 clock, std::vector<SDL_Event> events)
{
    SessionFrame frame;
    frame.eventClock = clock;
    frame.updateClock = clock;
    frame.dtMs = 16;
    frame.drawn = true;
    for (const SDL_Event& e : events) {
        SessionEvent noted;
        noted.event = e;
        frame.events.push_back(noted);
    }
    return frame;
}

TEST(ReplayCheck, APadOfTheRecordedMachineBecomesAPadOfTheReplay)
{
    // Recorded pads carry ids of their machine: device 3, instance 41. The replay's own pad stands in.
    SessionRecording recording;
    SDL_Event added = withType(SDL_CONTROLLERDEVICEADDED);
    added.cdevice.which = 3;
    recording.loaded = true;
    recording.frames.push_back(frameWith(1000, {added}));
    // SDL's "added" event carries a device index in which, while later pad events carry an
    // instance id. The padId noted here ties device 3 to instance 41, so the button and removal
    // events below can be matched to the pad.
    recording.frames.back().events.back().padId = 41;
    SDL_Event start = withType(SDL_CONTROLLERBUTTONDOWN);
    start.cbutton.which = 41;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    start.cbutton.state = SDL_PRESSED;
    recording.frames.push_back(frameWith(1016, {start}));
    SDL_Event removed = withType(SDL_CONTROLLERDEVICEREMOVED);
    removed.cdevice.which = 41;
    recording.frames.push_back(frameWith(1032, {removed}));

    std::vector<std::pair<GameState, size_t>> seen;
    SessionReplay::Options options;
    // These frames were given no digest, so a digest comparison must not cut the run short before
    // the third frame.
    options.stopAtDifference = false;
    options.watch = [&seen](size_t, const UGame& game) { seen.emplace_back(game.getState(), game.getPadCount()); };
    const SessionReplay::Outcome outcome = SessionReplay::run(recording, options);
    ASSERT_TRUE(outcome.loaded) << outcome.error;
    // One entry per frame, taken after its events: the pad joins in the menu, its Start button
    // begins a run, and its removal leaves the run going with no pad.
    const std::vector<std::pair<GameState, size_t>> expected = {{Menu, 1}, {Playing, 1}, {Playing, 0}};
    EXPECT_EQ(seen, expected);
}

bool pressesSpace(const SessionFrame& frame)
{
    for (const SessionEvent& e : frame.events)
        if (e.event.type == SDL_KEYDOWN && e.event.key.keysym.sym == SDLK_SPACE) return true;
    return false;
}

// The first frame in which a press of the space bar set the rider off the snow.
size_t firstJumpFrame(const SessionRecording& recording)
{
    // One entry per replayed frame, so an index here is also an index into recording.frames.
    std::vector<bool> jumping;
    SessionReplay::Options options;
    options.watch = [&jumping](size_t, const UGame& game) { jumping.push_back(game.getPlayer()->isJumping()); };
    SessionReplay::run(recording, options);
    // Starts at 1 because a jump is seen as a change from the frame before. The press must be in
    // the same frame, and the frame count stands for "none found", which callers have to test
    // before indexing.
    for (size_t i = 1; i < jumping.size(); ++i)
        if (jumping[i] && !jumping[i - 1] && pressesSpace(recording.frames[i])) return i;
    return recording.frames.size();
}

// Each block alters one thing in its own copy of the kept session, so the blocks don't affect one
// another and a difference can only come from that alteration.
TEST(ReplayCheck, AChangedSessionIsCaughtAtTheFrameItChangesWithThePartThatDiffers)
{
    const SessionRecording kept = readRecording("ramp-jump");
    const size_t jump = firstJumpFrame(kept);
    ASSERT_LT(jump, kept.frames.size());

    {
        SCOPED_TRACE("the jump never pressed: the rider stays on the snow in that very frame");
        SessionRecording changed = kept;
        auto& events = changed.frames[jump].events;
        for (auto e = events.begin(); e != events.end(); ++e)
            if (e->event.type == SDL_KEYDOWN && e->event.key.keysym.sym == SDLK_SPACE) {
                // Erasing invalidates the iterator, so the loop has to end here. Only the first
                // press in the frame is removed.
                events.erase(e);
                break;
            }
        const SessionReplay::Outcome outcome = SessionReplay::run(changed);
        EXPECT_EQ(outcome.firstDifference, static_cast<long>(jump));
        EXPECT_NE(outcome.difference.find("rider"), std::string::npos) << outcome.difference;
        // The colon closes the number: without it, "frame 12" would also be found in "frame 120".
        EXPECT_NE(outcome.difference.find("frame " + std::to_string(jump) + ":"), std::string::npos);
        EXPECT_FALSE(outcome.matches(changed));
    }
    {
        SCOPED_TRACE("another recorded rider hash: that frame, and the rider alone, are named");
        SessionRecording changed = kept;
        std::string& digest = changed.frames[jump].digest;
        // Skips the six characters of "rider=" to land on the first character of its hash.
        const size_t at = digest.find("rider=") + 6;
        // The character is sure to change: '0' becomes '1', and anything else, such as 'a',
        // becomes '0'.
        digest[at] = digest[at] == '0' ? '1' : '0';
        const SessionReplay::Outcome outcome = SessionReplay::run(changed);
        EXPECT_EQ(outcome.firstDifference, static_cast<long>(jump));
        // By default the run stops at the first difference, so the last digest belongs to the
        // altered frame.
        EXPECT_EQ(StateDigest::differingParts(changed.frames[jump].digest, outcome.digests.back()),
                  std::vector<std::string>{"rider"});
    }
    {
        SCOPED_TRACE("another seed: another slope");
        SessionRecording changed = kept;
        changed.seed += 1;
        const SessionReplay::Outcome outcome = SessionReplay::run(changed);
        // Which frame differs first depends on the seed, so only its existence is required. It is
        // an ASSERT because the value is used as an index next.
        ASSERT_GE(outcome.firstDifference, 0);
        const auto parts = StateDigest::differingParts(changed.frames[outcome.firstDifference].digest,
                                                       outcome.digests.back());
        // The two counts are added so that either part is enough: the new seed may show in the
        // objects or the clouds first.
        EXPECT_TRUE(std::count(parts.begin(), parts.end(), "objects") + std::count(parts.begin(), parts.end(), "clouds"))
            << outcome.difference;
    }
    {
        SCOPED_TRACE("another save file left at the end");
        SessionRecording changed = kept;
        // Flips the lowest bit of the fifth byte. The frames are untouched, so the replay runs to
        // its end and only the save comparison can notice.
        changed.savedBytes[4] ^= 1;
        const SessionReplay::Outcome outcome = SessionReplay::run(changed);
        EXPECT_EQ(outcome.firstDifference, -1) << outcome.difference;
        EXPECT_FALSE(outcome.saveMatches(changed));
        EXPECT_FALSE(outcome.matches(changed));
    }
}


TEST(SessionLines, EveryKindOfEventReadsBackAsWritten)
{
    std::vector<SessionEvent> events;
    // The returned pointer is good only until the next add, since push_back may move the vector's
    // contents. Use it in the same statement, as the button and pad events do.
    const auto add = [&events](SDL_Event e) {
        SessionEvent noted;
        noted.event = e;
        events.push_back(noted);
        return &events.back();
    };
    add(withType(SDL_QUIT));
    SDL_Event key = withType(SDL_KEYDOWN);
    key.key.state = SDL_PRESSED;
    key.key.keysym = {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0};
    key.key.repeat = 1;
    add(key);
    SDL_Event text = withType(SDL_TEXTINPUT);
    // The space matters because a line's fields are themselves separated by spaces: a reader that
    // stopped at one would lose the "z".
    SDL_strlcpy(text.text.text, "\xC3\xA9 z", sizeof(text.text.text)); // a letter outside ASCII and a space
    add(text);
    SDL_Event button = withType(SDL_MOUSEBUTTONDOWN);
    button.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 2, 0, 640, 480};
    // Deliberately unlike the event's own 640, 480, so mixing up the two positions would show.
    add(button)->pointer = {1371, 1027};
    SDL_Event motion = withType(SDL_MOUSEMOTION);
    motion.motion.x = -3;
    motion.motion.y = 9;
    motion.motion.state = SDL_BUTTON_LMASK;
    add(motion);
    SDL_Event window = withType(SDL_WINDOWEVENT);
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.window.data1 = 1100;
    window.window.data2 = 799;
    add(window);
    SDL_Event added = withType(SDL_CONTROLLERDEVICEADDED);
    added.cdevice.which = 2;
    add(added)->padId = 7;
    SDL_Event pressed = withType(SDL_CONTROLLERBUTTONUP);
    pressed.cbutton.which = 7;
    pressed.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    pressed.cbutton.state = SDL_RELEASED;
    add(pressed);
    SDL_Event axis = withType(SDL_CONTROLLERAXISMOTION);
    axis.caxis.which = 7;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value, which has no positive counterpart.
    axis.caxis.value = -32768;
    add(axis);
    add(withType(SDL_RENDER_TARGETS_RESET));

    for (const SessionEvent& written : events) {
        const std::string line = written.toLine();
        SessionEvent read;
        ASSERT_TRUE(SessionEvent::fromLine(line, read)) << line;
        EXPECT_EQ(read.toLine(), line);
        EXPECT_EQ(read.event.type, written.event.type) << line;
        EXPECT_EQ(read.pointer.x, written.pointer.x) << line;
        EXPECT_EQ(read.pointer.y, written.pointer.y) << line;
        EXPECT_EQ(read.padId, written.padId) << line;
    }
    // A field left out by the writer would still give equal lines above, so some values are
    // checked directly. The indices 1, 2 and 8 are the key, text and axis events in the order
    // added: a new event belongs after them.
    SessionEvent read;
    ASSERT_TRUE(SessionEvent::fromLine(events[1].toLine(), read));
    EXPECT_EQ(read.event.key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(read.event.key.keysym.mod, KMOD_LALT);
    EXPECT_EQ(read.event.key.repeat, 1);
    ASSERT_TRUE(SessionEvent::fromLine(events[2].toLine(), read));
    EXPECT_STREQ(read.event.text.text, "\xC3\xA9 z");
    ASSERT_TRUE(SessionEvent::fromLine(events[8].toLine(), read));
    EXPECT_EQ(read.event.caxis.value, -32768);
}

TEST(SessionLines, WhatIsNotASessionIsRefusedWithItsLine)
{
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {"another file", "hello\n", ":1: not a recorded session"},
        {"an unknown line", std::string(SessionRecording::MAGIC) + "\nseed 4\nwobble 3\n", ":3: unknown line"},
        {"an event before any frame", std::string(SessionRecording::MAGIC) + "\nevent quit\n", ":2: unreadable event"},
        {"an event cut short", std::string(SessionRecording::MAGIC) + "\nframe 1 2 1 1\nevent key down 32\n",
         ":3: unreadable event"},
        {"save bytes that are not hex", std::string(SessionRecording::MAGIC) + "\nsave 0g\n", ":2: unreadable save"},
        {"an empty file", "", ": empty"},
    };
    const std::string path = testing::TempDir() + "/kelvara-session-lines";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode "w" empties the file, so nothing of the previous case is left in it.
        FILE* file = fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(c.text.c_str(), file);
        fclose(file);
        SessionRecording recording;
        std::string error;
        EXPECT_FALSE(recording.read(path, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    remove(path.c_str());
}

TEST(SessionLines, AWrittenRecordingReadsBackWhole)
{
    SessionRecording recording = readRecording("settings-in-run");
    const std::string path = testing::TempDir() + "/kelvara-session-copy";
    ASSERT_TRUE(recording.write(path));
    SessionRecording copy;
    std::string error;
    ASSERT_TRUE(copy.read(path, error)) << error;
    // Removed before the comparisons, so a failing one leaves no file behind.
    remove(path.c_str());
    EXPECT_EQ(copy.notes, recording.notes);
    EXPECT_EQ(copy.seed, recording.seed);
    EXPECT_EQ(copy.saveBytes, recording.saveBytes);
    EXPECT_EQ(copy.savedBytes, recording.savedBytes);
    // An ASSERT, because the loop indexes both lists by the copy's length.
    ASSERT_EQ(copy.frames.size(), recording.frames.size());
    for (size_t i = 0; i < copy.frames.size(); ++i) {
        EXPECT_EQ(copy.frames[i].digest, recording.frames[i].digest);
        // Only the number of events is compared here; their contents are covered by the
        // line-by-line test above.
        EXPECT_EQ(copy.frames[i].events.size(), recording.frames[i].events.size());
    }
}

} // namespace
