#pragma once
// Thin lines over a frame where the game actually tests contact, to hold the art up against the rules:
// the three lanes, the rider's point, and each slope object's span.
#include <SDL.h>

#include "game/UGame.h"

void drawContactOverlay(SDL_Renderer* renderer, const UGame& game, const Vec3& windowSize);
