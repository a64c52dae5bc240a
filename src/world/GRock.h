#pragma once
// A rock in one lane: harmless to a rider 10 units or more above the snow, a crash otherwise.
#include <SDL.h>

#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

class GRock {
public:
    GRock();

    bool init(UTexture* texture, GPlayer* player, const Uint8& lane);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Forgets the picture and the rider; owns neither. Safe to call twice.
    void free();

    // A rider at least this high clears the rock.
    static constexpr double CLEAR_HEIGHT = 10.0;

    // Read directly by the game.
    bool mAlive;
    Uint8 mLane;
    Vec3 mPos;
    Vec3 mScreenPos;
    UTexture* mTexture;
    GPlayer* mPlayer;
};
