#pragma once
// A tree in one lane: a crash at any height, so it can only be avoided by changing lane.
#include <SDL.h>

#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

class GTree {
public:
    GTree();

    bool init(UTexture* texture, GPlayer* player, const Uint8& lane);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Forgets the picture and the rider; owns neither. Safe to call twice.
    void free();

    // Read directly by the game.
    bool mAlive;
    Uint8 mLane;
    Vec3 mPos;
    Vec3 mScreenPos;
    UTexture* mTexture;
    GPlayer* mPlayer;
    double mLift;
};
