#pragma once
// The game's two music tracks and four effects, and the one muted flag.
#include <SDL_mixer.h>

#include "media/SdlPtr.h"

class UAudio {
public:
    UAudio();
    ~UAudio();

    UAudio(const UAudio&) = delete;
    UAudio& operator=(const UAudio&) = delete;

    // Tries every file even after a failure; false when any of them failed.
    bool loadMedia();

    void playMenuMusic();
    void playGameMusic();
    void playJumpSound();
    void playLandSound();
    void playButtonSound();
    void playCrashSound();

    // Pausing the music and muting the effects are separate; the sound switch keeps them in step.
    void togglePause();
    void toggleMute();
    bool isMuted() const;

    // Safe to call twice.
    void free();

private:
    void playMusic(Mix_Music* music);
    void playEffect(Mix_Chunk* chunk);

    MusicPtr mMenuMusic;
    MusicPtr mGameMusic;
    ChunkPtr mJumpSound;
    ChunkPtr mLandSound;
    ChunkPtr mButtonSound;
    ChunkPtr mCrashSound;
    bool mMuted;
};
