#include "media/UAudio.h"

#include <cstdio>

UAudio::UAudio() : mMenuMusic(), mGameMusic(), mJumpSound(), mLandSound(), mButtonSound(), mCrashSound(), mMuted(false)
{}

UAudio::~UAudio()
{
    free();
}

bool UAudio::loadMedia()
{
    bool success = true;

    struct TrackFile {
        MusicPtr* music;
        const char* path;
    };
    const TrackFile tracks[] = {
        {&mMenuMusic, "assets/menu_mus.wav"},
        {&mGameMusic, "assets/play_mus.wav"},
    };
    for (const TrackFile& track : tracks) {
        track.music->reset(Mix_LoadMUS(track.path));
        if (*track.music == nullptr) {
            printf("Failed to load music! SDL_mixer Error: %s\n", SDL_GetError());
            success = false;
        }
    }

    // Each effect has its own failure line; two say "Error" and two "error", kept as logs have always shown them.
    struct EffectFile {
        ChunkPtr* chunk;
        const char* path;
        const char* failure;
    };
    const EffectFile effects[] = {
        {&mJumpSound, "assets/jump_sound.wav", "Failed to load jump sound! SDL_mixer Error: "},
        {&mLandSound, "assets/land_sound.wav", "Failed to load land sound! SDL_mixer Error: "},
        {&mButtonSound, "assets/button_sound.wav", "Failed to load button sound! SDL_mixer error: "},
        {&mCrashSound, "assets/crash_sound.wav", "Failed to load crash sound! SDL_mixer error: "},
    };
    for (const EffectFile& effect : effects) {
        // The loader closes the stream itself (freesrc = 1), also when the file is not a sound.
        effect.chunk->reset(Mix_LoadWAV_RW(SDL_RWFromFile(effect.path, "rb"), 1));
        if (*effect.chunk == nullptr) {
            printf("%s%s\n", effect.failure, SDL_GetError());
            success = false;
        }
    }
    return success;
}

void UAudio::playMenuMusic()
{
    playMusic(mMenuMusic.get());
}

void UAudio::playGameMusic()
{
    playMusic(mGameMusic.get());
}

void UAudio::playJumpSound()
{
    playEffect(mJumpSound.get());
}

void UAudio::playLandSound()
{
    playEffect(mLandSound.get());
}

void UAudio::playButtonSound()
{
    playEffect(mButtonSound.get());
}

void UAudio::playCrashSound()
{
    playEffect(mCrashSound.get());
}

void UAudio::togglePause()
{
    if (Mix_PausedMusic() == 1) {
        Mix_ResumeMusic();
    } else {
        Mix_PauseMusic();
    }
}

void UAudio::toggleMute()
{
    mMuted = !mMuted;
}

bool UAudio::isMuted() const
{
    return mMuted;
}

void UAudio::free()
{
    // Halting first also stops a paused track, which the mixer would otherwise still hold.
    if (Mix_PlayingMusic()) Mix_HaltMusic();

    mMenuMusic.reset();
    mGameMusic.reset();
    mJumpSound.reset();
    mLandSound.reset();
    mButtonSound.reset();
    mCrashSound.reset();
}

void UAudio::playMusic(Mix_Music* music)
{
    if (Mix_PlayingMusic()) Mix_HaltMusic();
    Mix_PlayMusic(music, -1);
    // Started and paused at once while muted, so that unmuting resumes the right track from its start.
    if (mMuted) Mix_PauseMusic();
}

void UAudio::playEffect(Mix_Chunk* chunk)
{
    if (mMuted) return;
    // First free channel, played once with no time limit; when every channel is busy the effect is dropped.
    Mix_PlayChannelTimed(-1, chunk, 0, -1);
}
