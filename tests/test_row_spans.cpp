// Where a picture shows anything: the foreground is left undrawn over clouds outside these spans, so a span
// cut too short would hide the slope's edge behind a cloud.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/RowSpans.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const Uint32 CLEAR = 0x00FFFFFFu; // white, wholly transparent
const Uint32 FAINT = 0x01000000u; // black, alpha 1: still shows
const Uint32 KEYED = 0xFF00FFFFu; // the colour key, opaque until keyed
const Uint32 SOLID = 0xFF336699u;

// Rows of an ARGB picture as wide as the first, written as characters: '.' clear, 'f' faint, 'k' keyed,
// '#' solid.
SurfacePtr pictureOf(const std::vector<std::string>& rows, bool keyed)
{
    const int width = static_cast<int>(rows[0].size());
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(rows.size()), 32, SDL_PIXELFORMAT_ARGB8888));
    for (size_t y = 0; y < rows.size(); ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            row[x] = c == '.' ? CLEAR : c == 'f' ? FAINT : c == 'k' ? KEYED : SOLID;
        }
    }
    if (keyed) SDL_SetColorKey(surface.get(), SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 255));
    return surface;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

struct Case {
    const char* what;
    SDL_Rect rect;
    SDL_Rect expected; // w == 0: nothing shows
};

// Each case's rect through ask (within or bounds); when nothing shows only the width is compared.
template <size_t N, class Ask>
void expectCases(const Case (&cases)[N], Ask ask)
{
    for (const Case& c : cases) {
        const SDL_Rect got = ask(c.rect);
        if (c.expected.w == 0) {
            EXPECT_EQ(got.w, 0) << c.what;
        } else {
            EXPECT_TRUE(sameRect(got, c.expected))
                << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        }
    }
}

} // namespace

TEST(RowSpans, ClipsARectToTheColumnsThatShowInItsRows)
{
    const SurfacePtr picture = pictureOf({"##......",  // 0: columns 0-1
                                          "....f...",  // 1: a faint pixel at 4 still shows
                                          "........",  // 2: nothing
                                          "..k.....",  // 3: keyed out, nothing
                                          "......##"}, // 4: columns 6-7
                                         true);
    const RowSpans spans = RowSpans::of(picture.get());
    ASSERT_TRUE(spans.known());
    ASSERT_EQ(spans.rows(), 5);

    const Case cases[] = {
        {"the whole picture", {0, 0, 8, 5}, {0, 0, 8, 5}},
        {"rows 0 and 1", {0, 0, 8, 2}, {0, 0, 5, 2}},
        {"a faint pixel alone", {3, 1, 5, 1}, {4, 1, 1, 1}},
        {"an empty and a keyed row", {0, 2, 8, 2}, {0, 2, 0, 2}},
        {"a span left of the rect is not widened into it", {3, 0, 5, 2}, {4, 0, 1, 2}},
        {"rows above and below the picture show nothing", {0, -4, 8, 4}, {0, -4, 0, 4}},
        {"a rect reaching past the bottom", {5, 3, 3, 9}, {6, 3, 2, 9}},
    };
    expectCases(cases, [&](const SDL_Rect& rect) { return spans.within(rect); });
}

// Clouds sit side by side on one sheet: a frame's box must come from its own pixels, not from the row's
// first and last shown columns, or every frame but the outer ones would be drawn whole.
TEST(RowSpans, BoundsFollowTheRunsOfEachRow)
{
    const SurfacePtr picture = pictureOf({"................",  // 0: nothing
                                          "##.......##.#...",  // 1: runs 0-1 and 9-12 (a one-column gap is kept)
                                          "..........#.....",  // 2: column 10
                                          "................"}, // 3: nothing
                                         false);
    const RowSpans spans = RowSpans::of(picture.get());

    const Case cases[] = {
        {"the whole picture, trimmed on all sides", {0, 0, 16, 4}, {0, 1, 13, 2}},
        {"between two runs of a row", {3, 0, 5, 4}, {0, 0, 0, 0}},
        {"the right-hand frame only", {8, 0, 8, 4}, {9, 1, 4, 2}},
        {"a gap narrower than four columns counts as shown", {11, 1, 1, 1}, {11, 1, 1, 1}},
        {"a frame cut through a run", {0, 0, 1, 4}, {0, 1, 1, 1}},
    };
    expectCases(cases, [&](const SDL_Rect& rect) {
        const SDL_Rect got = spans.bounds(rect);
        // Nothing showing has no height either.
        EXPECT_TRUE(got.w > 0 || got.h == 0) << rect.x << "," << rect.y;
        return got;
    });
    // within() keeps the rows it was given.
    EXPECT_TRUE(sameRect(spans.within(SDL_Rect{8, 0, 8, 4}), SDL_Rect{9, 0, 4, 4}));
}

TEST(RowSpans, OpaqueFromRowIsWhereTheRowsBelowAllHide)
{
    EXPECT_EQ(RowSpans::opaqueFromRow(pictureOf({"####", "####"}, false).get()), 0);
    EXPECT_EQ(RowSpans::opaqueFromRow(pictureOf({"#.##", "####", "####"}, false).get()), 1);
    EXPECT_EQ(RowSpans::opaqueFromRow(pictureOf({"####", "#k##"}, true).get()), 2);
    EXPECT_EQ(RowSpans::opaqueFromRow(pictureOf({"####", "#f##"}, false).get()), 2);
}

TEST(RowSpans, WithoutTheKeyTheKeyColourShowsAndOtherFormatsAreUnknown)
{
    const SurfacePtr unkeyed = pictureOf({"..k....."}, false);
    const SDL_Rect got = RowSpans::of(unkeyed.get()).within(SDL_Rect{0, 0, 8, 1});
    EXPECT_EQ(got.x, 2);
    EXPECT_EQ(got.w, 1);

    SurfacePtr noAlpha(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_FALSE(RowSpans::of(noAlpha.get()).known());
    EXPECT_EQ(RowSpans::opaqueFromRow(noAlpha.get()), 4);
    EXPECT_FALSE(RowSpans::of(nullptr).known());
}
