/*
 * Defines layout values on a 1500 by 1090 canvas, with lookups that turn a lane index or canvas
 * point into a position.
 */
#include "app/Constants.h"

const Vec3 BASE_SIZE(1500.0, 1090.0, 0.0);

const Vec3 PLAYER_LANE_0(410.0, 275.0, 0.0);
const Vec3 PLAYER_LANE_1(410.0, 665.0, 0.0);
const Vec3 PLAYER_LANE_2(410.0, 1055.0, 0.0);

// Each y repeats the rider's for that lane, so the two sets change together.
const Vec3 SPAWN_LANE_0(2100.0, 275.0, 0.0);
const Vec3 SPAWN_LANE_1(2100.0, 665.0, 0.0);
const Vec3 SPAWN_LANE_2(2100.0, 1055.0, 0.0);

const char* const SAVE_FILE_PATH = "assets/save.bin";
const char* const SETTINGS_FILE_PATH = "assets/settings.cfg";

const SDL_Color TEXT_COLOR = {56, 87, 127, 255};
const SDL_Color CLEAR_COLOR = {211, 211, 211, 255};

Vec3 playerLanePoint(int lane)
{
    if (lane == 0) return PLAYER_LANE_0;
    if (lane == 1) return PLAYER_LANE_1;
    if (lane == 2) return PLAYER_LANE_2;
    return Vec3();
}

Vec3 spawnLanePoint(int lane)
{
    if (lane == 0) return SPAWN_LANE_0;
    if (lane == 1) return SPAWN_LANE_1;
    if (lane == 2) return SPAWN_LANE_2;
    return Vec3();
}

Vec3 canvasToWindow(const Vec3& canvasPoint, const Vec3& windowSize)
{
    // Each axis scales separately and z is dropped: x 750 in a 3000-wide window gives 750 / 1500 *
    // 3000 = 1500.
    return Vec3(canvasPoint.x / BASE_SIZE.x * windowSize.x, canvasPoint.y / BASE_SIZE.y * windowSize.y, 0.0);
}
