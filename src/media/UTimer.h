#pragma once
// A millisecond stopwatch; the run's pace, the animations and the clouds each keep one.
#include <SDL.h>

class UTimer {
public:
    UTimer();

    void start();
    void stop();
    void pause();
    void unpause();

    // Unsigned differences, so a reading stays right across the tick counter's wrap.
    Uint32 getTicks() const;

    bool isStarted() const;
    bool isPaused() const;

private:
    Uint32 mStartTicks;
    Uint32 mPausedTicks;
    bool mPaused;
    bool mStarted;
};
