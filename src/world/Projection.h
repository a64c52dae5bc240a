#pragma once
// The fixed tilted view that turns a point on the slope into a point on the design canvas.
#include "world/Mat3.h"

extern const double angleZ;
extern const double angleX;
extern const double angleY;

extern const Mat3 rotY;
extern const Mat3 rotX;
extern const Mat3 rotZ;
extern const Mat3 flatten;

// rotY, then rotX, then rotZ, then flatten; the result's z is always 0.
Vec3 project(const Vec3& v);
