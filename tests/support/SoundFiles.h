#pragma once
// Small WAV files written by the tests themselves, so sound checks know each file's tone and length.
#include <cmath>
#include <cstdint>
#include <string>

#include <SDL_mixer.h>

#include "AssetDir.h"

// A sine tone as a 22050 Hz mono 16-bit WAV file's bytes; frequency 0 gives silence.
inline std::string toneWav(double frequency, int milliseconds)
{
    const int rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * milliseconds / 1000);
    const uint32_t dataBytes = samples * 2;
    std::string bytes;
    auto put32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&bytes](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    put32(rate * 2); // bytes per second
    put16(2);        // bytes per frame
    put16(16);       // bits per sample
    bytes += "data";
    put32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        const double value = std::sin(2.0 * M_PI * frequency * i / rate) * 12000.0;
        put16(static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return bytes;
}

// Each file has its own length, so a test can tell which one the mixer holds (by duration or chunk size),
// and the two tracks differ in pitch, so a test listening to the mixed output can tell them apart.
constexpr double MENU_TONE = 330.0;
constexpr double GAME_TONE = 1320.0;
constexpr int MENU_MS = 2000;
constexpr int GAME_MS = 3000;
constexpr int JUMP_MS = 400;
constexpr int LAND_MS = 500;
constexpr int BUTTON_MS = 600;
constexpr int CRASH_MS = 700;

inline void writeSoundFiles(const AssetDir& dir)
{
    dir.writeFile("assets/menu_mus.wav", toneWav(MENU_TONE, MENU_MS));
    dir.writeFile("assets/play_mus.wav", toneWav(GAME_TONE, GAME_MS));
    dir.writeFile("assets/jump_sound.wav", toneWav(600.0, JUMP_MS));
    dir.writeFile("assets/land_sound.wav", toneWav(700.0, LAND_MS));
    dir.writeFile("assets/button_sound.wav", toneWav(800.0, BUTTON_MS));
    dir.writeFile("assets/crash_sound.wav", toneWav(900.0, CRASH_MS));
}

// The length in milliseconds of the track the mixer holds (playing or paused); 0 when there is none.
inline int currentTrackMs()
{
    if (!Mix_PlayingMusic()) return 0;
    return static_cast<int>(Mix_MusicDuration(nullptr) * 1000.0 + 0.5);
}

// The length in milliseconds of the effect on the first busy channel; 0 when every channel is quiet.
// Chunks are held converted to the device format, 44100 Hz stereo 16-bit: 176.4 bytes a millisecond.
inline int playingEffectMs()
{
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) {
        if (Mix_Playing(i) && Mix_GetChunk(i) != nullptr) {
            return static_cast<int>(Mix_GetChunk(i)->alen / 176.4 + 0.5);
        }
    }
    return 0;
}
