// The audio bank against the real mixer: which files load, what is heard, and how muting and pausing interact.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "Capture.h"
#include "MediaSession.h"
#include "SoundFiles.h"
#include "media/UAudio.h"

namespace {

// What each of the bank's six play operations makes the mixer hold, by the length of the file, in loading order.
using Heard = std::array<int, 6>;
const Heard EVERY_SOUND = {MENU_MS, GAME_MS, JUMP_MS, LAND_MS, BUTTON_MS, CRASH_MS};

Heard probeEverySound(UAudio& audio)
{
    struct Probe {
        void (UAudio::*play)();
        bool music;
    };
    const std::vector<Probe> probes = {
        {&UAudio::playMenuMusic, true},  {&UAudio::playGameMusic, true},    {&UAudio::playJumpSound, false},
        {&UAudio::playLandSound, false}, {&UAudio::playButtonSound, false}, {&UAudio::playCrashSound, false},
    };
    Heard heard{};
    for (size_t i = 0; i < probes.size(); ++i) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        (audio.*probes[i].play)();
        heard[i] = probes[i].music ? currentTrackMs() : playingEffectMs();
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    return heard;
}

class AudioBank : public testing::Test {
protected:
    AudioBank() { writeSoundFiles(mDir); }
    ~AudioBank() override { mAudio.free(); }

    AssetDir mDir;
    MediaSession mSession;
    UAudio mAudio;
};

TEST_F(AudioBank, LoadsAllSixFilesQuietlyAndEverySoundPlays)
{
    ASSERT_TRUE(mSession.audioOpen());
    bool loaded = false;
    const std::string out = captureStdout([&] { loaded = mAudio.loadMedia(); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(out, "");
    EXPECT_EQ(probeEverySound(mAudio), EVERY_SOUND);
}

TEST_F(AudioBank, ABadFileIsReportedOnceAndTheOtherFiveStillLoad)
{
    ASSERT_TRUE(mSession.audioOpen());
    struct Case {
        const char* file;
        int index;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"menu_mus.wav", 0, "Failed to load music! SDL_mixer Error: "},
        {"play_mus.wav", 1, "Failed to load music! SDL_mixer Error: "},
        {"jump_sound.wav", 2, "Failed to load jump sound! SDL_mixer Error: "},
        {"land_sound.wav", 3, "Failed to load land sound! SDL_mixer Error: "},
        {"button_sound.wav", 4, "Failed to load button sound! SDL_mixer error: "},
        {"crash_sound.wav", 5, "Failed to load crash sound! SDL_mixer error: "},
    };
    // A file that is absent and one that is there but is no sound at all must fail alike.
    for (bool absent : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (absent ? " absent" : " not a sound"));
            writeSoundFiles(mDir);
            const std::string relative = std::string("assets/") + c.file;
            if (absent) {
                std::filesystem::remove(mDir.path(relative));
            } else {
                mDir.writeFile(relative, "this is not a sound file");
            }
            UAudio audio;
            bool loaded = true;
            const std::string out = captureStdout([&] { loaded = audio.loadMedia(); });
            EXPECT_FALSE(loaded);
            EXPECT_EQ(out.rfind(c.message, 0), 0u) << out;
            EXPECT_EQ(out.find('\n'), out.size() - 1) << "exactly one line expected: " << out;

            Heard expected = EVERY_SOUND;
            expected[c.index] = 0;
            EXPECT_EQ(probeEverySound(audio), expected);
            audio.free();
        }
    }
}

TEST_F(AudioBank, MutingSilencesEffectsButLeavesTheMusicAlone)
{
    ASSERT_TRUE(mAudio.loadMedia());
    mAudio.playMenuMusic();
    mAudio.toggleMute();
    EXPECT_TRUE(mAudio.isMuted());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    mAudio.playJumpSound();
    mAudio.playLandSound();
    mAudio.playButtonSound();
    mAudio.playCrashSound();
    EXPECT_EQ(Mix_Playing(-1), 0);

    mAudio.toggleMute();
    EXPECT_FALSE(mAudio.isMuted());
    mAudio.playCrashSound();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioBank, PausingTheMusicLeavesEffectsPlaying)
{
    ASSERT_TRUE(mAudio.loadMedia());
    mAudio.playMenuMusic();
    mAudio.togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_FALSE(mAudio.isMuted());
    mAudio.playJumpSound();
    EXPECT_EQ(Mix_Playing(-1), 1);

    mAudio.togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioBank, EachEffectTakesAFreeChannelAndIsDroppedWhenNoneIsLeft)
{
    ASSERT_TRUE(mAudio.loadMedia());
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) mAudio.playLandSound();
    EXPECT_EQ(Mix_Playing(-1), channels);
    // One more while every channel is busy must not cut off one that is playing.
    mAudio.playJumpSound();
    EXPECT_EQ(Mix_Playing(-1), channels);
}

TEST_F(AudioBank, SwitchingTracksWhileMutedLeavesTheNewTrackPaused)
{
    ASSERT_TRUE(mAudio.loadMedia());
    mAudio.playMenuMusic();
    mAudio.toggleMute();
    mAudio.togglePause();
    ASSERT_EQ(Mix_PausedMusic(), 1);

    struct Switch {
        void (UAudio::*play)();
        int trackMs;
    };
    for (const Switch& to : {Switch{&UAudio::playGameMusic, GAME_MS}, Switch{&UAudio::playMenuMusic, MENU_MS}}) {
        (mAudio.*to.play)();
        EXPECT_EQ(currentTrackMs(), to.trackMs);
        EXPECT_EQ(Mix_PausedMusic(), 1);
        EXPECT_EQ(Mix_GetMusicPosition(nullptr), 0.0) << "held at its start";
    }
    // Switching while sound is on starts the track playing.
    mAudio.toggleMute();
    mAudio.togglePause();
    mAudio.playGameMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioBank, FreeHaltsEvenPausedMusicForgetsEverythingAndIsSafeTwice)
{
    ASSERT_TRUE(mAudio.loadMedia());
    mAudio.playGameMusic();
    mAudio.togglePause();
    mAudio.toggleMute();
    mAudio.free();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(mAudio.isMuted()) << "releasing does not touch the muted flag";

    mAudio.toggleMute();
    EXPECT_EQ(probeEverySound(mAudio), Heard{});
    mAudio.free();

    // A released bank can load again.
    EXPECT_TRUE(mAudio.loadMedia());
    EXPECT_EQ(probeEverySound(mAudio), EVERY_SOUND);
}

TEST_F(AudioBank, NothingLoadedMeansNothingPlaysAndNothingBreaks)
{
    mAudio.playMenuMusic();
    mAudio.playGameMusic();
    mAudio.playJumpSound();
    mAudio.playLandSound();
    mAudio.playButtonSound();
    mAudio.playCrashSound();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    mAudio.free();
    mAudio.free();
}

TEST(GameSoundFiles, AllSixLoad)
{
    // Run from the repository root, so these are the files the game ships with.
    MediaSession session;
    ASSERT_TRUE(session.audioOpen());
    UAudio audio;
    bool loaded = false;
    const std::string out = captureStdout([&] { loaded = audio.loadMedia(); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(out, "");
    audio.playMenuMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.free();
}

// The mixed output written to a file by SDL's disk driver, in real time, as S16LE stereo at 44100 Hz.
class HeardAudio : public testing::Test {
protected:
    struct DiskDriver {
        explicit DiskDriver(const std::string& file)
        {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        }
        ~DiskDriver()
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_DISKAUDIOFILE");
        }
    };

    HeardAudio() : mOutput(mDir.path("mixed.raw")), mDriver(mOutput) { writeSoundFiles(mDir); }
    ~HeardAudio() override { mAudio.free(); }

    // Left-channel samples of the next `ms` milliseconds the audio thread mixes, after what it had mixed
    // before the call. Paced by the file's growth, not the wall clock, so a loaded machine only takes longer;
    // fewer samples than asked for (nothing recorded at all included) fails the test.
    std::vector<int16_t> listen(int ms)
    {
        const std::uintmax_t queued = 3 * 2048 * 4; // three of the device's buffers
        const std::uintmax_t wanted = static_cast<std::uintmax_t>(44100) * ms / 1000 * 4;
        const std::uintmax_t from = waitForSize(fileSize() + queued);
        waitForSize(from + wanted);
        std::ifstream in(mOutput, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from - from % 4));
        std::vector<int16_t> left;
        int16_t frame[2];
        while (left.size() < wanted / 4 && in.read(reinterpret_cast<char*>(frame), sizeof frame))
            left.push_back(frame[0]);
        EXPECT_EQ(left.size(), wanted / 4) << "the audio thread recorded too little within 20 s";
        return left;
    }

    std::uintmax_t fileSize() const
    {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(mOutput, ec);
        return ec ? 0 : size;
    }

    // Waits, for up to 20 s, until the audio thread has written the file up to `size`; its size then.
    std::uintmax_t waitForSize(std::uintmax_t size) const
    {
        const Uint32 deadline = SDL_GetTicks() + 20000;
        while (fileSize() < size && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) SDL_Delay(5);
        return fileSize();
    }

    // The dominant pitch, from the rate of upward zero crossings; 0 for silence.
    static double pitchOf(const std::vector<int16_t>& samples)
    {
        int loudest = 0;
        int crossings = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
            if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
        }
        if (loudest < 500 || samples.empty()) return 0.0;
        return crossings * 44100.0 / samples.size();
    }

    AssetDir mDir;
    std::string mOutput;
    DiskDriver mDriver;
    MediaSession mSession;
    UAudio mAudio;
};

TEST_F(HeardAudio, UnmutingAfterASwitchWhileMutedPlaysTheNewTrack)
{
    ASSERT_TRUE(mSession.audioOpen());
    ASSERT_TRUE(mAudio.loadMedia());
    mAudio.playMenuMusic();
    EXPECT_NEAR(pitchOf(listen(300)), MENU_TONE, MENU_TONE * 0.1);

    mAudio.toggleMute();
    mAudio.togglePause();
    mAudio.playGameMusic();
    EXPECT_EQ(pitchOf(listen(300)), 0.0) << "the new track must wait, paused";

    mAudio.togglePause();
    mAudio.toggleMute();
    EXPECT_NEAR(pitchOf(listen(300)), GAME_TONE, GAME_TONE * 0.1);
}

} // namespace
