#pragma once
// SDL and its picture, sound and font libraries started and stopped in the one order the game uses, so the
// tests, the benchmarks and the screenshot tool run the game on the same footing as a player does.
#include <string>

class UWindow;

struct MediaStart {
    // Opened with its renderer and the game's icon when given; left to the caller otherwise.
    UWindow* window = nullptr;
    std::string title = "Kelvara";
    // Pads are optional: their failure is reported but never stops the start.
    bool gamepads = false;
    // Prints each failure the way the game does.
    bool report = false;
};

// False when anything failed. Without SDL, the window or its renderer nothing more is tried; any later
// failure still leaves the window up.
bool startMedia(const MediaStart& start);
// Frees the window if given, then stops the libraries; safe after a failed start.
void stopMedia(UWindow* window);
// Whether the mixer holds an audio device open.
bool mediaAudioOpen();
