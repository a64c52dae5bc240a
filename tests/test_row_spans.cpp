// Where a picture shows anything: the foreground is left undrawn over clouds outside these spans, so a span
// cut too short would hide the slope's edge behind a cloud.
#include <gtest/gtest.h>

#include <memory>

#include "RowSpans.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const Uint32 CLEAR = 0x00FFFFFFu; // white, wholly transparent
const Uint32 FAINT = 0x01000000u; // black, alpha 1: still shows
const Uint32 KEYED = 0xFF00FFFFu; // the colour key, opaque until keyed
const Uint32 SOLID = 0xFF336699u;

// Rows of an 8-pixel-wide ARGB picture, written as characters: '.' clear, 'f' faint, 'k' keyed, '#' solid.
SurfacePtr pictureOf(const std::vector<const char*>& rows, bool keyed)
{
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, 8, static_cast<int>(rows.size()), 32, SDL_PIXELFORMAT_ARGB8888));
    for (size_t y = 0; y < rows.size(); ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 8; ++x) {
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

    struct Case {
        const char* what;
        SDL_Rect rect;
        SDL_Rect expected; // w == 0: nothing shows
    };
    const Case cases[] = {
        {"the whole picture", {0, 0, 8, 5}, {0, 0, 8, 5}},
        {"rows 0 and 1", {0, 0, 8, 2}, {0, 0, 5, 2}},
        {"a faint pixel alone", {3, 1, 5, 1}, {4, 1, 1, 1}},
        {"an empty and a keyed row", {0, 2, 8, 2}, {0, 2, 0, 2}},
        {"a span left of the rect is not widened into it", {3, 0, 5, 2}, {4, 0, 1, 2}},
        {"rows above and below the picture show nothing", {0, -4, 8, 4}, {0, -4, 0, 4}},
        {"a rect reaching past the bottom", {5, 3, 3, 9}, {6, 3, 2, 9}},
    };
    for (const Case& c : cases) {
        const SDL_Rect got = spans.within(c.rect);
        if (c.expected.w == 0) {
            EXPECT_EQ(got.w, 0) << c.what;
        } else {
            EXPECT_TRUE(sameRect(got, c.expected))
                << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        }
    }
}

TEST(RowSpans, WithoutTheKeyTheKeyColourShowsAndOtherFormatsAreUnknown)
{
    const SurfacePtr unkeyed = pictureOf({"..k....."}, false);
    const SDL_Rect got = RowSpans::of(unkeyed.get()).within(SDL_Rect{0, 0, 8, 1});
    EXPECT_EQ(got.x, 2);
    EXPECT_EQ(got.w, 1);

    SurfacePtr noAlpha(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_FALSE(RowSpans::of(noAlpha.get()).known());
    EXPECT_FALSE(RowSpans::of(nullptr).known());
}
