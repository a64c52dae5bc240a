/*
 * Turns SDL tick readings into a frame's time step and its remaining sleep.
 */
#include "app/FrameTiming.h"

double elapsedSeconds(Uint32 now, Uint32 last)
{
    return static_cast<double>(static_cast<Uint32>(now - last)) / 1000.0;
}

Uint32 frameDelay(Uint32 frameStart, Uint32 now)
{
    const int frameTime = static_cast<int>(now - frameStart);
    // A frame begun at 100 and read at 110 leaves 6.
    return frameTime < FRAME_BUDGET_MS ? static_cast<Uint32>(FRAME_BUDGET_MS - frameTime) : 0;
}
