#pragma once
// One frame's picture as the frame loop makes it, shared by the game, the tools and the benchmarks.
#include <SDL.h>

class UGame;

// The clear colour first (unless the screen's first picture hides the window; letterboxed, black bars beside
// it), then the game's screen on top; presenting is left to the caller.
void drawFrame(SDL_Renderer* renderer, UGame& game);
