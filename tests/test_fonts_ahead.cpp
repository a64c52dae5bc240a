// The fonts opened on another thread must come to loading as opening them in place gives them: the same lines
// printed in the same order, SDL's error text included, the same failures, the same glyphs.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "HarmedFiles.h"
#include "media/FontsAhead.h"
#include "ui/UScore.h"

namespace {

struct Case {
    const char* name;
    Harm harm;
};

const Case CASES[] = {
    {"the font there", Harm::None},
    {"the font missing", Harm::Missing},
    {"the font cut in half", Harm::Half},
    {"the font noise", Harm::Noise},
};

const char* const FONT = "assets/font.ttf";
const char* const LINE = "New Hi-Score! Enter name.";

struct Outcome {
    std::string output;
    bool score = false;
    std::vector<Uint8> line; // the line's pixels in the name entry's font, empty without it
};

Outcome openInHarm(Harm harm, bool ahead)
{
    GameHarness h;
    harmFiles(h.assets, {{"font.ttf", harm}}, '\x5a');
    h.window.init("Kelvara", BASE_SIZE.x, BASE_SIZE.y);
    std::optional<FontsAhead> fonts;
    if (ahead) fonts.emplace(UGame::loadingFonts());
    Outcome outcome;
    UScore score;
    outcome.output = captureStdout([&] {
        outcome.score = score.load(h.window.getRenderer());
        FontPtr font(FontsAhead::open(FONT, 64));
        if (font == nullptr) {
            printf("no font: %s\n", SDL_GetError());
            return;
        }
        SurfacePtr pixels(TTF_RenderText_Blended(font.get(), LINE, SDL_Color{56, 87, 127, 255}));
        ASSERT_NE(pixels, nullptr);
        const auto* bytes = static_cast<const Uint8*>(pixels->pixels);
        outcome.line.assign(bytes, bytes + static_cast<size_t>(pixels->pitch) * pixels->h);
    });
    score.free();
    return outcome;
}

TEST(FontsAhead, GivesWhatOpeningInPlaceGivesAndPrintsTheSame)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Outcome inPlace = openInHarm(c.harm, false);
        const Outcome ahead = openInHarm(c.harm, true);
        EXPECT_EQ(ahead.output, inPlace.output);
        EXPECT_EQ(ahead.score, inPlace.score);
        EXPECT_TRUE(ahead.line == inPlace.line) << "the line is drawn otherwise";
        // The fixture does what the case says: a harmed font printed its failures.
        EXPECT_EQ(inPlace.output.find("Failed to load font") != std::string::npos, c.harm != Harm::None)
            << inPlace.output;
    }
}

TEST(FontsAhead, WhatItWasNotAskedForOrWasTakenAlreadyOpensInPlace)
{
    GameHarness h;
    const FontsAhead fonts({{FONT, 20, {LINE}}});
    FontPtr planned(FontsAhead::open(FONT, 20));
    FontPtr again(FontsAhead::open(FONT, 20));
    FontPtr other(FontsAhead::open(FONT, 30));
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(planned.get(), again.get());
    EXPECT_EQ(TTF_FontHeight(again.get()), TTF_FontHeight(planned.get()));
    EXPECT_LT(TTF_FontHeight(planned.get()), TTF_FontHeight(other.get()));
    EXPECT_EQ(FontsAhead::open("assets/none.ttf", 20), nullptr);
    EXPECT_NE(std::strstr(SDL_GetError(), "none.ttf"), nullptr) << SDL_GetError();
}

// It starts before the game starts the font library and ends after the game has started it: its reference
// must neither stop the game's start from counting nor outlive itself.
TEST(FontsAhead, LeavesTheFontLibraryAsItFoundIt)
{
    GameHarness h;
    const int before = TTF_WasInit();
    {
        const FontsAhead fonts({{FONT, 20, {}}});
        EXPECT_EQ(TTF_WasInit(), before + 1);
        // Never taken: closed with the library still there.
    }
    EXPECT_EQ(TTF_WasInit(), before);
}

} // namespace
