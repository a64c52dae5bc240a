#pragma once
// A recorded session in memory and on disk: what the game started from, the clock, dt and events of every
// frame, and the state the game reached after each, so a replay can tell the first frame that went otherwise.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/SessionEvent.h"

struct SessionFrame {
    // What the timers read while the events are handled, and while the world moves and is drawn.
    Uint32 eventClock = 0;
    Uint32 updateClock = 0;
    // The frame's dt in whole milliseconds: the frame loop's dt is always a count of them over 1000.
    Uint32 dtMs = 0;
    // Whether the frame was drawn: drawing is part of what the game does (the end of a run raises the high
    // score as it is drawn), and a still or hidden window is not drawn.
    bool drawn = false;
    std::vector<SessionEvent> events;
    // The state after the frame, as StateDigest writes it.
    std::string digest;
};

class SessionRecording {
public:
    // The file's first line; a file without it is not a session.
    static constexpr const char* MAGIC = "kelvara-session 1";

    // Lines after the first that start with '#': how the session was made, for the people who keep it.
    std::vector<std::string> notes;
    unsigned seed = 0;
    // What the timers read while the game loads.
    Uint32 loadClock = 0;
    // The save and settings files the game found at its start ("none" when there was none) and the save
    // file it left at its end.
    bool hadSave = false;
    std::string saveBytes;
    bool hadSettings = false;
    std::string settingsBytes;
    bool loaded = false;
    std::vector<SessionFrame> frames;
    bool ended = false;
    bool leftSave = false;
    std::string savedBytes;

    // False, with the line number and what was wrong in `error`, for a file that is not a whole session.
    bool read(const std::string& path, std::string& error);
    // The whole recording, as the recorder writes it bit by bit.
    bool write(const std::string& path) const;

    // The parts of the file, in the order the recorder writes them.
    void writeStart(FILE* file) const;
    static void writeLoaded(FILE* file, bool loaded);
    static void writeFrame(FILE* file, const SessionFrame& frame);
    void writeEnd(FILE* file) const;

    // A file's bytes as hex digits, and back; false for anything but pairs of hex digits.
    static std::string toHex(const std::string& bytes);
    static bool fromHex(const std::string& hex, std::string& bytes);
};
