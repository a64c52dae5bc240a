#pragma once
// What every slope object shares: where it starts, how it slides, how big its picture is, when it touches.
#include "app/Constants.h"
#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Projection.h"
#include "world/Vec3.h"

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

// Half the stretch along the slope where a lane-bound object meets the rider: half its picture's width.
inline double halfPictureWidth(const UTexture* texture)
{
    return pictureWidth(texture) / 2.0;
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

// The start every lane-bound object shares: its lane's spawn point, projected. True when it has both a
// picture and a rider; a lane outside 0..2 leaves it at (0, 0, 0).
template <class Object>
bool placeInLane(Object& object, UTexture* texture, GPlayer* player, Uint8 lane)
{
    object.mTexture = texture;
    object.mPlayer = player;
    object.mAlive = true;
    object.mLane = lane;
    object.mPos = spawnLanePoint(lane);
    object.mScreenPos = project(object.mPos);
    return texture != nullptr && player != nullptr;
}

// Slides the object toward the rider and projects it again.
template <class Object>
void slide(Object& object, double dt)
{
    object.mPos.x -= slideDistance(dt, object.mPlayer);
    object.mScreenPos = project(object.mPos);
}

// A rider in the object's lane, not changing lane, strictly inside its picture's width along the slope.
inline bool meetsInLane(const GPlayer& player, const Vec3& objectPos, const UTexture* texture)
{
    const Vec3 rider = player.getPos();
    return sameLane(rider, objectPos) && !player.isChangingLane() &&
           strictlyInside(rider.x, objectPos.x, halfPictureWidth(texture));
}
