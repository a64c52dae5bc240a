#pragma once
// A stream across all three lanes: crossed in the air, a crash on the snow.
#include <SDL.h>

#include "media/UTexture.h"
#include "media/UTimer.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

// Where every stream appears, across the middle of the slope.
extern const Vec3 STREAM_START;

class GStream {
public:
    GStream();

    bool init(UTexture* texture, GPlayer* player);
    // Marks the frames of the stream sheet, so each is shrunk on its own when the window is smaller.
    static void describeSheet(UTexture& sheet);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Forgets the picture and the rider; owns neither. Safe to call twice.
    void free();
    // Half the stretch along the slope where the water hurts, after the picture's scale and the window's;
    // 0 without a picture.
    double halfSpan() const;

    // Read directly by the game.
    bool mAlive;
    Vec3 mPos;
    Vec3 mScreenPos;
    UTexture* mTexture;
    GPlayer* mPlayer;
    double mWidth;
    unsigned int mFrame;
    SDL_Rect mClips[3];
    UTimer mAnimTimer;
    Uint32 mLastTick;
};
