#pragma once
// The few numbers that fix the whole game's geometry and text colour, set once before main runs.
#include <SDL.h>

#include "world/Vec3.h"

// The design canvas every screen is laid out on, and the window's size at scale 1.
extern const Vec3 BASE_SIZE;

// Where the rider stands in lanes 0 (top, furthest) to 2 (bottom, nearest).
extern const Vec3 PLAYER_LANE_0;
extern const Vec3 PLAYER_LANE_1;
extern const Vec3 PLAYER_LANE_2;

// Where lane-bound slope objects appear, 1690 units down the slope from the rider.
extern const Vec3 SPAWN_LANE_0;
extern const Vec3 SPAWN_LANE_1;
extern const Vec3 SPAWN_LANE_2;

// The only files the game writes, under the working directory beside the pictures.
extern const char* const SAVE_FILE_PATH;
extern const char* const SETTINGS_FILE_PATH;

extern const SDL_Color TEXT_COLOR;
// Shows wherever no picture covers the window.
extern const SDL_Color CLEAR_COLOR;

// The rider's point of a lane; any index but 0, 1 and 2 gives (0, 0, 0).
Vec3 playerLanePoint(int lane);

// The spawn point of a lane; any index but 0, 1 and 2 gives (0, 0, 0).
Vec3 spawnLanePoint(int lane);

// A canvas point in window pixels: divided by the canvas first, multiplied by the window second.
Vec3 canvasToWindow(const Vec3& canvasPoint, const Vec3& windowSize);
