#pragma once
// The one place the game reads the millisecond tick counter, so a test can stand in for it.
#include <SDL.h>

using TickSource = Uint32 (*)();

// SDL_GetTicks, unless a test has installed its own source.
Uint32 clockTicks();

// Installs a tick source; null restores SDL_GetTicks.
void setTickSource(TickSource source);
