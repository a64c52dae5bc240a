#include "media/UAudio.h"

#include <cstdio>

#include "media/MediaAhead.h"

UAudio::UAudio() : mMenuMusic(), mGameMusic(), mJumpSound(), mLandSound(), mButtonSound(), mCrashSound(), mMuted(false)
{}

UAudio::~UAudio()
{
    free();
}

// A nested class, so its tables may name the private members they fill.
struct UAudio::Files {
    struct Track {
        MusicPtr UAudio::*music;
        const char* path;
    };
    // Each effect has its own failure line; two say "Error" and two "error", kept as logs have always shown them.
    struct Effect {
        ChunkPtr UAudio::*chunk;
        const char* path;
        const char* failure;
    };
    static constexpr Track TRACKS[] = {
        {&UAudio::mMenuMusic, "assets/menu_mus.wav"},
        {&UAudio::mGameMusic, "assets/play_mus.wav"},
    };
    static constexpr Effect EFFECTS[] = {
        {&UAudio::mJumpSound, "assets/jump_sound.wav", "Failed to load jump sound! SDL_mixer Error: "},
        {&UAudio::mLandSound, "assets/land_sound.wav", "Failed to load land sound! SDL_mixer Error: "},
        {&UAudio::mButtonSound, "assets/button_sound.wav", "Failed to load button sound! SDL_mixer error: "},
        {&UAudio::mCrashSound, "assets/crash_sound.wav", "Failed to load crash sound! SDL_mixer error: "},
    };
};

void UAudio::soundFiles(std::vector<std::string>& music, std::vector<std::string>& effects)
{
    for (const Files::Track& track : Files::TRACKS) music.emplace_back(track.path);
    for (const Files::Effect& effect : Files::EFFECTS) effects.emplace_back(effect.path);
}

bool UAudio::loadMedia()
{
    bool success = true;
    for (const Files::Track& track : Files::TRACKS) {
        MusicPtr& music = this->*track.music;
        music.reset(MediaAhead::loadMusic(track.path));
        if (music == nullptr) {
            printf("Failed to load music! SDL_mixer Error: %s\n", SDL_GetError());
            success = false;
        }
    }
    for (const Files::Effect& effect : Files::EFFECTS) {
        ChunkPtr& chunk = this->*effect.chunk;
        chunk.reset(MediaAhead::loadEffect(effect.path));
        if (chunk == nullptr) {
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
