#include "world/Projection.h"

#include <cmath>

const double angleZ = M_PI / 5.0;
const double angleX = M_PI / 3.0;
const double angleY = M_PI / 14.0;

namespace {

Mat3 makeRotY(double a)
{
    // The minus sine sits in row 0 and the plus sine in row 2: the view leans the slope toward us.
    return Mat3{{{std::cos(a), 0.0, -std::sin(a)}, {0.0, 1.0, 0.0}, {std::sin(a), 0.0, std::cos(a)}}};
}

Mat3 makeRotX(double a)
{
    return Mat3{{{1.0, 0.0, 0.0}, {0.0, std::cos(a), -std::sin(a)}, {0.0, std::sin(a), std::cos(a)}}};
}

Mat3 makeRotZ(double a)
{
    return Mat3{{{std::cos(a), -std::sin(a), 0.0}, {std::sin(a), std::cos(a), 0.0}, {0.0, 0.0, 1.0}}};
}

} // namespace

const Mat3 rotY = makeRotY(angleY);
const Mat3 rotX = makeRotX(angleX);
const Mat3 rotZ = makeRotZ(angleZ);
const Mat3 flatten = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0}}};

Vec3 project(const Vec3& v)
{
    // Step by step, not premultiplied: the rounding of each product is part of where things land.
    const Vec3 first = mulMatVec(rotY, v);
    const Vec3 second = mulMatVec(rotX, first);
    const Vec3 third = mulMatVec(rotZ, second);
    return mulMatVec(flatten, third);
}
