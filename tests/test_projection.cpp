// The tilted view: reference points, the height axis, and the canvas-to-window mapping.
#include <gtest/gtest.h>

#include "app/Constants.h"
#include "world/Projection.h"

namespace {

// Checks the tilted projection against fixed points and a closed formula, then the lane tables and
// the scaling from canvas to window. Every projected point comes back with z at 0, since height
// has already been folded into x and y. The expected positions are rounded to two decimals, hence
// the 0.005 tolerance.
struct ProjectionCase {
    Vec3 world;
    double x;
    double y;
};

TEST(Projection, ReferencePointsLandWhereTheSlopeIsDrawn)
{
    const ProjectionCase cases[] = {
        {{410, 275, 0}, 289.00, 282.27},    {{410, 665, 0}, 174.38, 440.03},
        {{410, 1055, 0}, 59.77, 597.79},    {{2100, 275, 0}, 1813.39, 987.24},
        {{2100, 665, 0}, 1698.77, 1145.00}, {{2100, 1055, 0}, 1584.15, 1302.76},
        {{2100, 974, 0}, 1607.96, 1269.99}, {{410, 665, 30}, 183.87, 415.61},
        {{0, 0, 100}, 31.63, -81.39},       {{0, 0, 0}, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const Vec3 p = project(c.world);
        EXPECT_NEAR(p.x, c.x, 0.005) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(p.y, c.y, 0.005) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_EQ(p.z, 0.0);
    }
}

// For the middle lane point (410, 665, 0), x is 369.82 - 195.44 = 174.38, the same as in the
// reference table. The coefficients carry six decimals, so the tolerance is wider than rounding in
// double would need.
TEST(Projection, MatchesTheCombinedCoefficients)
{
    // A premultiplied check of the step-by-step product: a wrong sign or order in any matrix shows here.
    for (double x : {-300.0, 0.0, 777.0}) {
        for (double y : {-50.0, 275.0, 1055.0}) {
            for (double z : {-5.0, 0.0, 174.73}) {
                const Vec3 p = project(Vec3(x, y, z));
                EXPECT_NEAR(p.x, 0.902005 * x - 0.293893 * y + 0.316251 * z, 1e-3);
                EXPECT_NEAR(p.y, 0.417144 * x + 0.404508 * y - 0.813858 * z, 1e-3);
            }
        }
    }
}

TEST(Projection, HeightMovesThePointUpAndSlightlyRight)
{
    const Vec3 ground = project(PLAYER_LANE_1);
    const Vec3 air = project(Vec3(PLAYER_LANE_1.x, PLAYER_LANE_1.y, 10.0));
    EXPECT_LT(air.y, ground.y);
    EXPECT_GT(air.x, ground.x);
}

// The first row gives 1 + 20 + 300 = 321; multiplying by columns instead would give 1 + 40 + 700 =
// 741.
TEST(Projection, MulMatVecTakesRowsTimesTheVector)
{
    const Mat3 m = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    const Vec3 r = mulMatVec(m, Vec3(1, 10, 100));
    EXPECT_EQ(r.x, 321);
    EXPECT_EQ(r.y, 654);
    EXPECT_EQ(r.z, 987);
}

TEST(Layout, LanePointsByIndexAndNoneOutside)
{
    EXPECT_EQ(playerLanePoint(0).y, 275);
    EXPECT_EQ(playerLanePoint(1).y, 665);
    EXPECT_EQ(playerLanePoint(2).y, 1055);
    EXPECT_EQ(playerLanePoint(2).x, 410);
    EXPECT_EQ(spawnLanePoint(1).x, 2100);
    EXPECT_EQ(spawnLanePoint(2).y, 1055);
    // Indexes on both sides of 0 to 2 must give zero coordinates rather than read past the lanes.
    for (int lane : {-1, 3, 255}) {
        EXPECT_EQ(playerLanePoint(lane).x, 0);
        EXPECT_EQ(spawnLanePoint(lane).y, 0);
    }
}

TEST(Layout, CanvasToWindowDividesFirstThenMultiplies)
{
    const Vec3 same = canvasToWindow(Vec3(750, 545, 0), BASE_SIZE);
    EXPECT_EQ(same.x, 750);
    EXPECT_EQ(same.y, 545);
    // Half of the base size stays half of the window: 750 / 1500 × 700 = 350, and 545 / 1090 ×
    // 508.67 = 254.33.
    const Vec3 small = canvasToWindow(Vec3(750, 545, 0), Vec3(700, 1090 * (700.0 / 1500.0), 0));
    EXPECT_NEAR(small.x, 350.0, 1e-9);
    EXPECT_NEAR(small.y, 254.333333, 1e-6);
}

} // namespace
