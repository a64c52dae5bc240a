#pragma once
// Plays a recorded session back through the game's frame on the dummy drivers and the software renderer,
// with the recording's seed, clock, dt and events, and tells the first frame whose state is not the recorded one.
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRecording.h"

class UGame;

class SessionReplay {
public:
    struct Options {
        // Stop at the first frame whose digest is not the recording's; off to take every frame's digest.
        bool stopAtDifference = true;
        // Where to write the last frame drawn, as a PNG; empty for none.
        std::string lastPicture;
        // Called after each frame with its index and the game as that frame left it.
        std::function<void(size_t, const UGame&)> watch;
    };

    struct Outcome {
        // False, with the reason, when the replay could not even start (assets, window, renderer).
        bool started = false;
        std::string error;
        bool loaded = false;
        // Each replayed frame's digest, in order.
        std::vector<std::string> digests;
        // The first frame whose digest differs, and what differs there; -1 when none does.
        long firstDifference = -1;
        std::string difference;
        bool leftSave = false;
        std::string savedBytes;

        bool matches(const SessionRecording& recording) const;
        // Whether the save file was left as the recorded game left it.
        bool saveMatches(const SessionRecording& recording) const;
    };

    static Outcome run(const SessionRecording& recording, const Options& options);
    static Outcome run(const SessionRecording& recording) { return run(recording, Options()); }
};
