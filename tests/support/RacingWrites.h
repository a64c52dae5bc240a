#pragma once
// Two writes of one file from two processes of their own, as two games closing at once make them: both are
// let go at the same instant, each after a delay of its own, while this process keeps reading the file.
#include <functional>
#include <string>
#include <vector>

// What a file that could not be opened reads as.
const char* const NO_FILE = "(no file)";

struct RacedWrite {
    bool succeeded = false; // the write said it saved, and its process ended normally
    std::string output;     // what it printed
};

struct WriteRace {
    RacedWrite writes[2];
    // Every content the file was read with while the two ran, a change at a time, from the first read on;
    // NO_FILE while it could not be opened.
    std::vector<std::string> seen;
};

// Each write runs in a fork of this process, so it must be one that forking leaves working (no threads).
WriteRace raceWrites(const std::string& path, const std::function<bool()>& first, long firstDelayUs,
                     const std::function<bool()>& second, long secondDelayUs);

// The content of a file, or NO_FILE.
std::string contentOf(const std::string& path);
