#pragma once
// A rail in one lane: crashes a rider who meets it on the snow, carries one who lands on it.
#include <SDL.h>

#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

class GRail {
public:
    GRail();

    bool init(UTexture* texture, GPlayer* player, const Uint8& lane);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Forgets the picture and the rider; owns neither. Safe to call twice.
    void free();

    void checkPlayer(double dt);
    bool isPlayerOver() const;

    // The rail's top, where a grinding rider rides: above it a rider is armed, below it he is caught or hit.
    static constexpr double GRIND_HEIGHT = 6.0;

    // Read directly by the game.
    bool mAlive;
    Uint8 mLane;
    bool mGrinding;
    bool mArmed;
    double mGrindTime;
    Vec3 mPos;
    Vec3 mScreenPos;
    UTexture* mTexture;
    GPlayer* mPlayer;
};
