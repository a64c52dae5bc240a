#pragma once
// The frame loop's clock arithmetic, kept apart so the wrap of the tick counter can be tested.
#include <SDL.h>

// The frame budget: about 60 frames a second.
const int FRAME_BUDGET_MS = 16;

// Seconds between two tick readings, as an unsigned 32-bit difference (right across the wrap).
double elapsedSeconds(Uint32 now, Uint32 last);

// Milliseconds left to sleep in a frame that started at frameStart; 0 when the budget is spent.
Uint32 frameDelay(Uint32 frameStart, Uint32 now);
