#pragma once
// A ramp in one lane: lifts a rider who rides onto it and lets him launch a ramp jump.
#include <SDL.h>

#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

class GRamp {
public:
    GRamp();

    bool init(UTexture* texture, GPlayer* player, const Uint8& lane);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Forgets the picture and the rider; owns neither. Safe to call twice.
    void free();

    void checkPlayer();
    // The incline's length in world units, which follows the picture at the current window size; 0 without
    // a picture. The rider touches the ramp within this distance of its point either way.
    double length() const;

    // The ramp's lip is this high above the snow.
    static constexpr double TOP_HEIGHT = 30.0;

    // Read directly by the game.
    bool mAlive;
    Uint8 mLane;
    bool mRiding;
    Vec3 mPos;
    Vec3 mScreenPos;
    UTexture* mTexture;
    GPlayer* mPlayer;
};
