/*
 * Keeps elapsed milliseconds in one of two forms: a start tick subtracted from the clock while
 * running, or the frozen total while paused.
 */
#include "media/UTimer.h"

#include "media/Clock.h"

UTimer::UTimer() : mStartTicks(0), mPausedTicks(0), mPaused(false), mStarted(false) {}

void UTimer::start()
{
    mStarted = true;
    mPaused = false;
    mStartTicks = clockTicks();
    mPausedTicks = 0;
}

void UTimer::stop()
{
    mStarted = false;
    mPaused = false;
    mStartTicks = 0;
    mPausedTicks = 0;
}

void UTimer::pause()
{
    if (!mStarted || mPaused) return;
    mPaused = true;
    mPausedTicks = clockTicks() - mStartTicks;
    mStartTicks = 0;
}

void UTimer::unpause()
{
    if (!mStarted || !mPaused) return;
    mPaused = false;
    // Moves the start forward by the time spent paused: 300 ms frozen and a clock at 1000 give a
    // start of 700, so getTicks() resumes from 300.
    mStartTicks = clockTicks() - mPausedTicks;
    mPausedTicks = 0;
}

Uint32 UTimer::getTicks() const
{
    if (!mStarted) return 0;
    if (mPaused) return mPausedTicks;
    return clockTicks() - mStartTicks;
}

bool UTimer::isStarted() const
{
    return mStarted;
}

bool UTimer::isPaused() const
{
    return mPaused && mStarted;
}
