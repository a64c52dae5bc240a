#pragma once
// A 3x3 matrix of doubles, stored row by row; the projection is built from four of them.
#include "world/Vec3.h"

struct Mat3 {
    double m[3][3];
};

// Component i of the result is row i of m times v.
Vec3 mulMatVec(const Mat3& m, const Vec3& v);
