/*
 * Serves ticks from one file-wide number, so time stands still between calls, and a second
 * FakeClock would overwrite the first one's time.
 */
#include "FakeClock.h"

#include "media/Clock.h"

namespace {
Uint32 gFakeTicks = 0;
Uint32 fakeTicks()
{
    return gFakeTicks;
}
} // namespace

FakeClock::FakeClock(Uint32 start)
{
    gFakeTicks = start;
    setTickSource(fakeTicks);
}

FakeClock::~FakeClock()
{
    setTickSource(nullptr);
}

void FakeClock::set(Uint32 ticks)
{
    gFakeTicks = ticks;
}

void FakeClock::advance(Uint32 ms)
{
    gFakeTicks += ms;
}

Uint32 FakeClock::now() const
{
    return gFakeTicks;
}
