#pragma once
// A plain triple of doubles: world points, projected points, canvas positions and window sizes.
struct Vec3 {
    double x;
    double y;
    double z;

    constexpr Vec3() : x(0.0), y(0.0), z(0.0) {}
    constexpr Vec3(double x, double y, double z) : x(x), y(y), z(z) {}
};
