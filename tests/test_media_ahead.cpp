// The sounds and fonts loaded on another thread must come to loading as loading them in place gives them:
// the same lines printed in the same order, SDL's error text included, the same failures, the same glyphs.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "HarmedFiles.h"
#include "media/MediaAhead.h"
#include "media/UAudio.h"
#include "ui/UScore.h"

namespace {

// Each case is loaded twice in a fresh harness, once with no loader alive and once with a
// MediaAhead running, and the two outcomes are compared field by field. Calls to MediaAhead are
// static, so the same loading code serves both runs, and only the lifetime of a loader object
// decides where the media come from. The second test gives a loader a short plan and asks for more
// than it holds.
struct Case {
    const char* name;
    HarmedFiles files;
};

const std::vector<Case> CASES = {
    {"every file there", {}},
    {"the font missing", {{"font.ttf", Harm::Missing}}},
    {"the font cut in half", {{"font.ttf", Harm::Half}}},
    {"the font noise", {{"font.ttf", Harm::Noise}}},
    {"a track missing and an effect noise", {{"play_mus.wav", Harm::Missing}, {"land_sound.wav", Harm::Noise}}},
    {"the first and the last sound", {{"menu_mus.wav", Harm::Noise}, {"crash_sound.wav", Harm::Half}}},
    {"a sound and the font", {{"jump_sound.wav", Harm::Missing}, {"font.ttf", Harm::Missing}}},
};

const char* const FONT = "assets/font.ttf";
const char* const LINE = "New Hi-Score! Enter name.";

struct Outcome {
    std::string output;
    bool sounds = false;
    bool score = false;
    std::vector<Uint8> line; // the line's pixels in the last font, empty without it
};

Outcome loadInHarm(const Case& c, bool ahead)
{
    GameHarness h;
    // The files are harmed before the loader exists; a thread started earlier could read them
    // while they are still whole.
    harmFiles(h.assets, c.files, '\x5a');
    h.window.init("Kelvara", BASE_SIZE.x, BASE_SIZE.y);
    std::optional<MediaAhead> loader;
    // Emplaced outside the capture and kept in this scope, so the loader outlives every request
    // made below.
    if (ahead) loader.emplace(UGame::loadingMedia());
    Outcome outcome;
    UAudio audio;
    UScore score;
    outcome.output = captureStdout([&] {
        outcome.sounds = audio.loadMedia();
        outcome.score = score.load(h.window.getRenderer());
        FontPtr font(MediaAhead::openFont(FONT, 64));
        if (font == nullptr) {
            // SDL keeps its error text per thread, so printing it here puts into the compared
            // output whether a failure on another thread reached this one.
            printf("no font: %s\n", SDL_GetError());
            return;
        }
        SurfacePtr pixels(TTF_RenderText_Blended(font.get(), LINE, SDL_Color{56, 87, 127, 255}));
        // A fatal assertion returns from the lambda only; the code after the capture still frees
        // the media.
        ASSERT_NE(pixels, nullptr);
        const auto* bytes = static_cast<const Uint8*>(pixels->pixels);
        outcome.line.assign(bytes, bytes + static_cast<size_t>(pixels->pitch) * pixels->h);
    });
    score.free();
    audio.free();
    return outcome;
}

TEST(MediaAhead, GivesWhatLoadingInPlaceGivesAndPrintsTheSame)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Outcome inPlace = loadInHarm(c, false);
        const Outcome ahead = loadInHarm(c, true);
        EXPECT_EQ(ahead.output, inPlace.output);
        EXPECT_EQ(ahead.sounds, inPlace.sounds);
        EXPECT_EQ(ahead.score, inPlace.score);
        // Compared as a bool so that a mismatch does not print the pixel vectors.
        EXPECT_TRUE(ahead.line == inPlace.line) << "the line is drawn otherwise";
        // The fixture does what the case says: every harmed file printed something.
        EXPECT_EQ(inPlace.output.empty(), c.files.empty()) << inPlace.output;
    }
}

TEST(MediaAhead, WhatItWasNotAskedForOrWasTakenAlreadyLoadsInPlace)
{
    GameHarness h;
    ASSERT_TRUE(h.media.audioOpen());
    MediaAhead::Plan plan;
    plan.effects = {"assets/jump_sound.wav"};
    plan.fonts = {{FONT, 20, {}}};
    // Never named again, yet it must stay alive: the static calls below find it by themselves.
    const MediaAhead loader(std::move(plan));

    ChunkPtr planned(MediaAhead::loadEffect("assets/jump_sound.wav"));
    ChunkPtr again(MediaAhead::loadEffect("assets/jump_sound.wav"));
    ChunkPtr other(MediaAhead::loadEffect("assets/crash_sound.wav"));
    MusicPtr music(MediaAhead::loadMusic("assets/menu_mus.wav"));
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(again, nullptr);
    // Each ChunkPtr frees its own chunk, so one pointer handed out twice would be freed twice.
    EXPECT_NE(planned.get(), again.get());
    EXPECT_EQ(again->alen, planned->alen);
    EXPECT_NE(other, nullptr);
    EXPECT_NE(music, nullptr);

    FontPtr size20(MediaAhead::openFont(FONT, 20));
    FontPtr size30(MediaAhead::openFont(FONT, 30));
    ASSERT_NE(size20, nullptr);
    ASSERT_NE(size30, nullptr);
    // Only size 20 is planned; if the request for 30 were given that font, the heights would be
    // equal.
    EXPECT_LT(TTF_FontHeight(size20.get()), TTF_FontHeight(size30.get()));
    // A missing file is reported as in place, with SDL's words for it.
    EXPECT_EQ(MediaAhead::openFont("assets/none.ttf", 20), nullptr);
    EXPECT_NE(std::strstr(SDL_GetError(), "none.ttf"), nullptr) << SDL_GetError();
}

} // namespace
