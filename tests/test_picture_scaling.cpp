// Pictures and texts drawn at the smaller window sizes are shrunk by area averaging, not by skipping
// pixels: every picture the game draws (each cell of a sheet on its own) is drawn alone on the software
// renderer and compared with the full-size picture averaged down; it must score within 1 dB of a Lanczos
// downscale. At the full size the pixels are those of the plain scaled copy, as before.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "AssetDir.h"
#include "GamePictures.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "PictureMaths.h"
#include "SoftCanvas.h"
#include "SourceDir.h"
#include "media/PictureScaler.h"
#include "media/UTexture.h"
#include "media/UsableCores.h"

namespace {

using Picture = GamePicture;
const SDL_Color BACKDROP = PICTURE_BACKDROP;
const double SMALL = SMALL_SCALE;
const double MEDIUM = MEDIUM_SCALE;

class PictureScaling : public testing::Test {
protected:
    MediaSession media;
    SoftCanvas canvas{1600, 1200}; // holds the largest picture at its full size

    // Draws the clip of the texture alone at the corner and reads back the drawn rectangle.
    Image drawAlone(UTexture& texture, SDL_Rect* clip)
    {
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        texture.render(0, 0, clip);
        const SDL_Rect drawn = texture.drawnRect(0, 0, clip);
        return readBack(canvas, drawn);
    }

    // Scores the drawn cell against the area-averaged reference, beside Lanczos and a nearest-pixel draw.
    void checkCell(const Image& full, const SDL_Rect& cell, const Image& drawn, const Image& nearest,
                   const std::string& what)
    {
        const Image reference = areaAverage(full, cell, drawn.width, drawn.height);
        const Image lanczos = lanczos3(full, cell, drawn.width, drawn.height);
        const double ours = psnr(drawn, reference);
        const double target = psnr(lanczos, reference) - 1.0;
        printf("%-44s %4dx%-4d filtered %6.2f dB  lanczos %6.2f dB  nearest %6.2f dB\n", what.c_str(), drawn.width,
               drawn.height, ours, target + 1.0, psnr(nearest, reference));
        EXPECT_GE(ours, target) << what;
    }

    // The old draw: the keyed picture uploaded whole and stretched by the renderer.
    Image drawNearest(SDL_Surface* keyed, const SDL_Rect& cell, const SDL_Rect& drawn)
    {
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(canvas.renderer(), keyed);
        const SDL_Rect to{0, 0, drawn.w, drawn.h};
        SDL_RenderCopy(canvas.renderer(), texture, &cell, &to);
        SDL_DestroyTexture(texture);
        return readBack(canvas, to);
    }

    void checkPicture(const Picture& picture, double windowScale)
    {
        SDL_Surface* keyed = IMG_Load(picture.path);
        ASSERT_NE(keyed, nullptr) << picture.path;
        SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGB(keyed->format, 0, 255, 255));
        const Image full = flattened(keyed, BACKDROP);

        UTexture texture;
        texture.setRenderer(canvas.renderer());
        ASSERT_TRUE(texture.loadFromFile(picture.path));
        if (picture.scale != 1.0) texture.setScale(picture.scale);
        if (picture.cellWidth > 0) texture.setCellSize(picture.cellWidth, picture.cellHeight);
        texture.setWindowScale(windowScale);

        const int cw = picture.cellWidth > 0 ? picture.cellWidth : full.width;
        const int ch = picture.cellHeight > 0 ? picture.cellHeight : full.height;
        for (int y = 0; y + ch <= full.height; y += ch) {
            for (int x = 0; x + cw <= full.width; x += cw) {
                SDL_Rect cell{x, y, cw, ch};
                SDL_Rect* clip = picture.cellWidth > 0 ? &cell : nullptr;
                const Image drawn = drawAlone(texture, clip);
                const Image nearest = drawNearest(keyed, cell, texture.drawnRect(0, 0, clip));
                checkCell(full, cell, drawn, nearest,
                          std::string(picture.path) + " cell " + std::to_string(x / cw) + "," + std::to_string(y / ch));
            }
        }
        SDL_FreeSurface(keyed);
    }
};

TEST_F(PictureScaling, EveryPictureAtTheSmallWindowIsAsCleanAsALanczosDownscale)
{
    for (const Picture& picture : GAME_PICTURES) checkPicture(picture, SMALL);
}

TEST_F(PictureScaling, EveryPictureAtTheMediumWindowIsAsCleanAsALanczosDownscale)
{
    for (const Picture& picture : GAME_PICTURES) checkPicture(picture, MEDIUM);
}

TEST_F(PictureScaling, TextsAreShrunkFromTheirFullSizeAndKeepTheirDrawnSize)
{
    TTF_Font* font = TTF_OpenFont("assets/font.ttf", 72);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const SDL_Color white{255, 255, 255, 255};
    for (const double windowScale : {SMALL, MEDIUM}) {
        for (const char* line : {"Score : 1234", "New Hi-Score! Enter name.", "Back to the top!"}) {
            SDL_Surface* full = TTF_RenderText_Blended(font, line, white);
            ASSERT_NE(full, nullptr);
            UTexture text;
            text.setRenderer(canvas.renderer());
            text.setFont(font);
            text.setWindowScale(windowScale);
            ASSERT_TRUE(text.loadFromRenderedText(line, white));
            EXPECT_EQ(text.getWidth(), full->w);
            const SDL_Rect drawn = text.drawnRect(0, 0);
            EXPECT_EQ(drawn.w, static_cast<int>(full->w * windowScale));
            EXPECT_EQ(drawn.h, static_cast<int>(full->h * windowScale));
            const SDL_Rect whole{0, 0, full->w, full->h};
            const Image got = drawAlone(text, nullptr);
            checkCell(flattened(full, BACKDROP), whole, got, drawNearest(full, whole, drawn),
                      std::string("text \"") + line + "\" at " + std::to_string(windowScale));
            SDL_FreeSurface(full);
        }
    }
    TTF_CloseFont(font);
}

TEST_F(PictureScaling, AtTheFullSizeThePixelsAreThoseOfTheStretchedPicture)
{
    for (const Picture& picture : GAME_PICTURES) {
        SDL_Surface* keyed = IMG_Load(picture.path);
        ASSERT_NE(keyed, nullptr) << picture.path;
        SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGB(keyed->format, 0, 255, 255));
        UTexture texture;
        texture.setRenderer(canvas.renderer());
        ASSERT_TRUE(texture.loadFromFile(picture.path));
        if (picture.scale != 1.0) texture.setScale(picture.scale);
        if (picture.cellWidth > 0) texture.setCellSize(picture.cellWidth, picture.cellHeight);
        texture.setWindowScale(SMALL); // and back: nothing of the shrunk copy stays
        texture.setWindowScale(1.0);
        SDL_Rect cell{picture.cellWidth, 0, picture.cellWidth, picture.cellHeight};
        SDL_Rect* clip = picture.cellWidth > 0 ? &cell : nullptr;
        const SDL_Rect whole{0, 0, keyed->w, keyed->h};
        const Image got = drawAlone(texture, clip);
        const Image want = drawNearest(keyed, clip != nullptr ? cell : whole, texture.drawnRect(0, 0, clip));
        EXPECT_EQ(differingPixels(got, want), 0u) << picture.path;
        SDL_FreeSurface(keyed);
    }
}

// A red square on cyan, shrunk by an awkward factor: the edges mix red with what is under them only, never
// with the keyed cyan or with black.
TEST_F(PictureScaling, TransparentEdgesLeaveNoFringe)
{
    AssetDir dir;
    writePicture(dir.path("square.png"), 90, 90,
                 {{{0, 0, 90, 90}, {0, 255, 255, 255}}, {{17, 23, 41, 37}, {250, 0, 0, 255}}});

    UTexture texture;
    texture.setRenderer(canvas.renderer());
    ASSERT_TRUE(texture.loadFromFile("square.png"));
    texture.setWindowScale(SMALL);
    const Image got = drawAlone(texture, nullptr);
    int mixed = 0;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            const double* p = got.at(x, y);
            // Coverage from the red channel; green and blue must be the backdrop's, dimmed by it alone.
            const double cover = (p[0] - BACKDROP.r) / (250.0 - BACKDROP.r);
            ASSERT_GE(cover, -0.01) << x << "," << y;
            EXPECT_NEAR(p[1], BACKDROP.g * (1.0 - cover), 1.5) << x << "," << y;
            EXPECT_NEAR(p[2], BACKDROP.b * (1.0 - cover), 1.5) << x << "," << y;
            if (cover > 0.05 && cover < 0.95) ++mixed;
        }
    }
    EXPECT_GT(mixed, 0) << "the edges were not filtered at all";
}

// Two solid frames side by side, shrunk by an odd factor: each frame drawn through its clip is its own
// colour to the last pixel.
TEST_F(PictureScaling, NoCellOfASheetBleedsIntoItsNeighbour)
{
    AssetDir dir;
    writeFramePicture(dir.path("sheet.png"), 134, 67, {{200, 10, 10, 255}, {10, 200, 10, 255}});

    UTexture texture;
    texture.setRenderer(canvas.renderer());
    ASSERT_TRUE(texture.loadFromFile("sheet.png"));
    texture.setCellSize(67, 67);
    texture.setWindowScale(SMALL);
    const Uint8 reds[] = {200, 10};
    for (int frame = 0; frame < 2; ++frame) {
        SDL_Rect clip{67 * frame, 0, 67, 67};
        const Image got = drawAlone(texture, &clip);
        ASSERT_EQ(got.width, static_cast<int>(67 * SMALL));
        for (int y = 0; y < got.height; ++y) {
            for (int x = 0; x < got.width; ++x)
                ASSERT_EQ(got.at(x, y)[0], reds[frame]) << frame << ": " << x << "," << y;
        }
    }
}

TEST_F(PictureScaling, ABackdropShrunkOnEveryCoreIsTheOneShrunkOnOne)
{
#ifndef __linux__
    GTEST_SKIP() << "the process is held to one core through Linux's affinity";
#else
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one core only: there is nothing to share the rows with";
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    struct Case {
        const char* path;
        int width;
        int height;
    };
    // The full-window pictures at the small and the medium window, and a size that leaves a band one row more.
    const Case cases[] = {{"assets/menu_background.png", 700, 508},
                          {"assets/background_foreground.png", 1100, 799},
                          {"assets/background_background.png", 701, 509}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " to " + std::to_string(c.width) + " x " + std::to_string(c.height));
        SDL_Surface* picture = IMG_Load((sourceDir() + "/" + c.path).c_str());
        ASSERT_NE(picture, nullptr) << SDL_GetError();
        SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, 0, 255, 255));
        const PictureScaler::Cells whole{picture->w, picture->h, 1, 1};
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        ASSERT_EQ(UsableCores::count(), 1);
        SDL_Surface* alone = PictureScaler::scale(picture, true, whole, c.width, c.height);
        ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
        ASSERT_GT(UsableCores::count(), 1);
        SDL_Surface* shared = PictureScaler::scale(picture, true, whole, c.width, c.height);
        ASSERT_NE(alone, nullptr);
        ASSERT_NE(shared, nullptr);
        size_t differing = 0;
        for (int y = 0; y < c.height; ++y) {
            const auto* a = static_cast<const Uint8*>(alone->pixels) + y * alone->pitch;
            const auto* b = static_cast<const Uint8*>(shared->pixels) + y * shared->pitch;
            if (std::memcmp(a, b, static_cast<size_t>(c.width) * 4) != 0) ++differing;
        }
        EXPECT_EQ(differing, 0u) << "rows differ";
        SDL_FreeSurface(alone);
        SDL_FreeSurface(shared);
        SDL_FreeSurface(picture);
    }
#endif
}

} // namespace
