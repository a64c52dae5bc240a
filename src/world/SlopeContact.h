#pragma once
// The little arithmetic every slope object shares: how far it slides, how big its picture is, when it touches.
#include "Constants.h"
#include "GPlayer.h"
#include "UTexture.h"
#include "Vec3.h"

// The slope slides toward the rider at 800 units a second while he still has momentum. An object
// without a rider keeps sliding, so it still reaches its retirement line and leaves the lists.
inline double slideDistance(double dt, const GPlayer* player)
{
    const double moving = (player == nullptr || player->isMoving()) ? 1.0 : 0.0;
    return 800.0 * dt * moving;
}

// Sizes of a picture after its own scale; an object whose picture failed to load is zero wide,
// which leaves every strict contact span below empty.
inline int pictureWidth(const UTexture* texture)
{
    return texture == nullptr ? 0 : texture->getWidth();
}

inline int pictureHeight(const UTexture* texture)
{
    return texture == nullptr ? 0 : texture->getHeight();
}

// Both ends are open: a rider exactly on an edge is not touching.
inline bool strictlyInside(double value, double centre, double halfSpan)
{
    return centre - halfSpan < value && value < centre + halfSpan;
}

// Lane membership is exact: a rider between lanes meets nothing lane-bound.
inline bool sameLane(const Vec3& rider, const Vec3& object)
{
    return rider.y == object.y;
}

