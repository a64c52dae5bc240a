/*
 * Builds a new vector from three row-by-column dot products, leaving both inputs unchanged.
 */
#include "world/Mat3.h"

Vec3 mulMatVec(const Mat3& m, const Vec3& v)
{
    return Vec3(m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z,
                m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
                m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z);
}
