#pragma once
// The speaker icon that switches all sound on and off, and the game's one front to the audio bank.
#include <SDL.h>

#include "media/UAudio.h"
#include "media/UTexture.h"
#include "world/Vec3.h"

class USound {
public:
    USound();

    USound(const USound&) = delete;
    USound& operator=(const USound&) = delete;

    // Stores both pointers and builds the frames; true when neither pointer is null.
    bool init(UTexture* iconTexture, UAudio* audio);

    // A press on the icon where it was last drawn.
    void handleEvent(const SDL_Event& e);
    // What a click on the icon does, for input that has no pointer.
    void press();
    void render(const Vec3& windowSize);

    void mute();
    // 0: a click also plays the button sound; 1: it toggles silently; anything else ignores clicks.
    void setMode(int mode);

    void playMenuMusic();
    void playGameMusic();
    void playJumpSound();
    void playLandSound();
    void playButtonSound();
    void playCrashSound();

    // Forgets the audio bank and the icon; releases neither. Safe to call twice.
    void free();

private:
    int mIconHeight;
    int mIconWidth;
    bool mMuted;
    UAudio* mAudio;
    UTexture* mIconTexture;
    SDL_Rect mFrames[2];
    int mMode;
    int mX;
    int mY;
};
