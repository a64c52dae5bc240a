#pragma once
// The one place the game reads the millisecond tick counter and the calendar time it seeds rand with, so a
// test or a recorded session can stand in for either.
#include <SDL.h>

using TickSource = Uint32 (*)();
using SeedSource = unsigned (*)();

// SDL_GetTicks, unless a test has installed its own source.
Uint32 clockTicks();

// Installs a tick source; null restores SDL_GetTicks.
void setTickSource(TickSource source);

// The calendar time in seconds, unless a stand-in is installed.
unsigned randomSeed();

// Installs a seed source; null restores the calendar time.
void setSeedSource(SeedSource source);
