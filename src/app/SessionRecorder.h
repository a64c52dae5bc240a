#pragma once
// Records the session being played into the file KELVARA_RECORD names, so it can be replayed exactly: off,
// and costing nothing, unless that variable is set.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/SessionRecording.h"

class UGame;

class SessionRecorder {
public:
    // Recording when the environment names a file that can be written; otherwise every call does nothing.
    SessionRecorder();
    // Puts the clock and the seed back as they were.
    ~SessionRecorder();

    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool isOn() const { return mFile != nullptr; }

    // Before UGame::load: notes the seed and the files the game is about to read, and holds the clock.
    void beginLoad();
    void endLoad(bool loaded);
    // The timers read the frame's start while its events are handled, and the moment before update from
    // there to the end of drawing: a clock that moved mid-phase could not be replayed.
    void beginEvents(Uint32 frameStart);
    void noteEvent(const SDL_Event& e);
    // Lets the clock run, so the frame loop reads the moment before update live.
    void endEvents();
    void beginUpdate(Uint32 now, Uint32 lastUpdate);
    // Writes the frame with the state it left, and lets the clock run again.
    void endFrame(bool drawn, const UGame& game);
    // After UGame::close: the save file as it was left, and the end of the file.
    void finish();

private:
    void hold(Uint32 ticks);
    void release();

    FILE* mFile;
    SessionRecording mStart;
    SessionFrame mFrame;
};
