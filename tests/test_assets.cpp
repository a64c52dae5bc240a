// The shipped art and sound: every file loads through the libraries the game uses, with the
// sheet sizes the drawing code cuts frames from, and the pictures line up with the game's geometry.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaSession.h"
#include "world/Projection.h"

namespace {

struct PictureCase {
    const char* path;
    int width;
    int height;
};

// Sizes the game depends on: sheets are cut into fixed cells, buttons into 200 x 90 frames,
// the stream into three 580 x 504 cells, the clouds into four 320 squares, the backdrop fills the canvas.
const std::vector<PictureCase> kPictures = {
    {"assets/snowboarder_icon.png", 64, 64},
    {"assets/snowboarder.png", 512, 384},
    {"assets/rock.png", 110, 72},
    {"assets/tree.png", 150, 240},
    {"assets/ramp.png", 302, 160},
    {"assets/rail.png", 500, 290},
    {"assets/stream.png", 1740, 504},
    {"assets/clouds.png", 1280, 320},
    {"assets/background_background.png", 1500, 1090},
    {"assets/background_foreground.png", 1500, 1090},
    {"assets/menu_background.png", 1500, 1090},
    {"assets/menu_title.png", 800, 260},
    {"assets/settings_menu.png", 820, 320},
    {"assets/play_button.png", 260, 104},
    {"assets/playagain_button.png", 520, 150},
    {"assets/settings_button.png", 150, 150},
    {"assets/small_size_button.png", 400, 90},
    {"assets/medium_size_button.png", 400, 90},
    {"assets/large_size_button.png", 400, 90},
    {"assets/sound_icon.png", 260, 130},
    {"assets/back_to_the_top.png", 380, 110},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads a picture as 32-bit RGBA so pixels can be read the same way whatever the file's format.
SurfacePtr loadRgba(const std::string& path)
{
    SurfacePtr raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

SDL_Color pixelAt(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

bool opaque(const SDL_Surface* s, int x, int y)
{
    return pixelAt(s, x, y).a > 128;
}

class AssetsTest : public ::testing::Test {
protected:
    MediaSession media;
};

TEST_F(AssetsTest, EveryPictureLoadsWithItsSheetSize)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.path);
        SurfacePtr s = loadRgba(c.path);
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, c.width);
        EXPECT_EQ(s->h, c.height);
    }
}

// The game keys out pure cyan; art that used it would show holes.
TEST_F(AssetsTest, NoPictureUsesTheKeyedOutColour)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.path);
        SurfacePtr s = loadRgba(c.path);
        ASSERT_NE(s, nullptr);
        int keyed = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                SDL_Color p = pixelAt(s.get(), x, y);
                if (p.a > 0 && p.r == 0 && p.g == 255 && p.b == 255) ++keyed;
            }
        }
        EXPECT_EQ(keyed, 0);
    }
}

// The rider's point is each cell's bottom centre, so the board must reach down to it, and its middle
// must rest there rather than hover over the lane or the rail; cells 4 and 11 are never shown and
// stay empty.
TEST_F(AssetsTest, RiderCellsStandOnTheirBottomCentre)
{
    SurfacePtr sheet = loadRgba("assets/snowboarder.png");
    ASSERT_NE(sheet, nullptr);
    for (int cell = 0; cell < 12; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const int left = (cell % 4) * 128;
        const int top = (cell / 4) * 128;
        int lowestNearCentre = -1;
        int lowestAtCentre = -1;
        int painted = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                if (!opaque(sheet.get(), left + x, top + y)) continue;
                ++painted;
                if (x >= 40 && x < 88) lowestNearCentre = y;
                if (x >= 60 && x < 68) lowestAtCentre = y;
            }
        }
        if (cell == 4 || cell == 11) {
            EXPECT_EQ(painted, 0);
        } else {
            EXPECT_GE(lowestNearCentre, 116) << "board floats above the cell's bottom";
            EXPECT_GE(lowestAtCentre, 122) << "the board's middle floats above the rider's point";
        }
    }
}

// Both frames of a two-frame sheet are drawn somewhere; an empty half would leave a button invisible.
TEST_F(AssetsTest, TwoFrameSheetsFillBothFrames)
{
    const std::vector<PictureCase> sheets = {
        {"assets/small_size_button.png", 200, 90},
        {"assets/medium_size_button.png", 200, 90},
        {"assets/large_size_button.png", 200, 90},
        {"assets/sound_icon.png", 130, 130},
    };
    for (const PictureCase& c : sheets) {
        SCOPED_TRACE(c.path);
        SurfacePtr s = loadRgba(c.path);
        ASSERT_NE(s, nullptr);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(opaque(s.get(), frame * c.width + c.width / 2, c.height / 2)) << "frame " << frame;
        }
    }
}

// The stream hurts a rider on the snow within 145.35 units along the fall line of its point, in
// every lane; the water must cover that band and stop not far beyond it.
TEST_F(AssetsTest, StreamWaterCoversTheBandThatHurts)
{
    SurfacePtr strip = loadRgba("assets/stream.png");
    ASSERT_NE(strip, nullptr);
    const double scale = 1.7;
    const double streamY = 974.0;
    struct Probe {
        double dx;
        bool water;
    };
    const std::vector<Probe> probes = {{-135, true}, {0, true}, {135, true}, {-175, false}, {175, false}};
    for (int cell = 0; cell < 3; ++cell) {
        for (double laneY : {275.0, 665.0, 1055.0}) {
            for (const Probe& probe : probes) {
                Vec3 off = project(Vec3(probe.dx, laneY - streamY, 0.0));
                int x = cell * 580 + static_cast<int>(290 + off.x / scale);
                int y = static_cast<int>(252 + off.y / scale);
                SCOPED_TRACE("cell " + std::to_string(cell) + " lane y " + std::to_string(laneY) + " dx " +
                             std::to_string(probe.dx));
                ASSERT_TRUE(x >= cell * 580 && x < (cell + 1) * 580 && y >= 0 && y < 504);
                SDL_Color p = pixelAt(strip.get(), x, y);
                bool isWater = p.a > 200 && p.b > p.r + 40;
                EXPECT_EQ(isWater, probe.water);
            }
        }
    }
}

TEST_F(AssetsTest, FontOpensAtTheGamesSizes)
{
    for (int size : {12, 72}) {
        TTF_Font* font = TTF_OpenFont("assets/font.ttf", size);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        SDL_Surface* text = TTF_RenderText_Blended(font, "Score : 0", SDL_Color{0, 0, 0, 255});
        EXPECT_NE(text, nullptr);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
}

TEST_F(AssetsTest, MusicAndEffectsLoadInTheMixer)
{
    ASSERT_TRUE(media.audioOpen());
    for (const char* path : {"assets/menu_mus.wav", "assets/play_mus.wav"}) {
        SCOPED_TRACE(path);
        Mix_Music* music = Mix_LoadMUS(path);
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
    for (const char* path :
         {"assets/jump_sound.wav", "assets/land_sound.wav", "assets/button_sound.wav", "assets/crash_sound.wav"}) {
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(path);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
}

} // namespace
