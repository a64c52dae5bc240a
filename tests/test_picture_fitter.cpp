// A size change fits every picture on two threads at once: what is drawn afterwards must be exactly what
// fitting them one at a time gives, at every size and back at the full one, also when a picture's file has
// gone away since loading (that picture keeps its last pixels, stretched).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "GamePictures.h"
#include "MediaSession.h"
#include "PictureFitter.h"
#include "PictureMaths.h"
#include "SoftCanvas.h"
#include "UTexture.h"

namespace {

using Picture = GamePicture;
const SDL_Color BACKDROP = PICTURE_BACKDROP;
const double SMALL = SMALL_SCALE;
const double MEDIUM = MEDIUM_SCALE;

// Big and small pictures, a sheet, and pictures with their own scale, so the two threads finish out of order.
const std::vector<GamePicture> PICTURES =
    gamePictures({"assets/background_background.png", "assets/menu_title.png", "assets/snowboarder.png",
                  "assets/rock.png", "assets/stream.png", "assets/rail.png", "assets/clouds.png", "assets/tree.png"});

class PictureFitterTest : public testing::Test {
protected:
    AssetDir dir;
    MediaSession media;
    SoftCanvas canvas{1600, 1200};

    std::vector<std::unique_ptr<UTexture>> loadAll()
    {
        std::vector<std::unique_ptr<UTexture>> pictures;
        for (const Picture& p : PICTURES) {
            auto texture = std::make_unique<UTexture>();
            texture->setRenderer(canvas.renderer());
            EXPECT_TRUE(texture->loadFromFile(p.path)) << p.path;
            if (p.scale != 1.0) texture->setScale(p.scale);
            if (p.cellWidth > 0) texture->setCellSize(p.cellWidth, p.cellHeight);
            pictures.push_back(std::move(texture));
        }
        return pictures;
    }

    static Image backdrop(int w, int h)
    {
        Image image(w, h);
        for (size_t i = 0; i < image.rgb.size(); i += 3) {
            image.rgb[i] = BACKDROP.r;
            image.rgb[i + 1] = BACKDROP.g;
            image.rgb[i + 2] = BACKDROP.b;
        }
        return image;
    }

    Image drawn(UTexture& texture, const Picture& p)
    {
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        SDL_Rect cell{p.cellWidth, 0, p.cellWidth, p.cellHeight}; // the second cell of a sheet
        SDL_Rect* clip = p.cellWidth > 0 ? &cell : nullptr;
        texture.render(0, 0, clip);
        return readBack(canvas, texture.drawnRect(0, 0, clip));
    }
};

TEST_F(PictureFitterTest, FittingTogetherDrawsWhatFittingOneByOneDraws)
{
    auto alone = loadAll();
    auto together = loadAll();
    // From loading, then from a file decoded again, to a smaller and a larger size, and back to the full one.
    for (const double scale : {SMALL, MEDIUM, SMALL, 1.0, MEDIUM}) {
        for (auto& t : alone) t->setWindowScale(scale);
        {
            PictureFitter fitter;
            for (auto& t : together) t->setWindowScale(scale);
            fitter.fitAll();
        }
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            const Image want = drawn(*alone[i], PICTURES[i]);
            const Image got = drawn(*together[i], PICTURES[i]);
            ASSERT_EQ(got.width, want.width) << PICTURES[i].path << " at " << scale;
            ASSERT_EQ(got.height, want.height) << PICTURES[i].path << " at " << scale;
            EXPECT_EQ(differingPixels(got, want), 0u) << PICTURES[i].path << " at " << scale;
        }
    }
}

TEST_F(PictureFitterTest, APictureWhoseFileWentAwayKeepsItsLastPixels)
{
    auto alone = loadAll();
    auto together = loadAll();
    for (auto& t : alone) t->setWindowScale(SMALL);
    for (auto& t : together) t->setWindowScale(SMALL);
    std::filesystem::remove(dir.path("assets/rock.png"));
    std::filesystem::remove(dir.path("assets/snowboarder.png"));

    for (auto& t : alone) t->setWindowScale(MEDIUM);
    {
        // Left to the fitter's destructor, as when the size change ends early.
        PictureFitter fitter;
        for (auto& t : together) t->setWindowScale(MEDIUM);
    }
    for (size_t i = 0; i < std::size(PICTURES); ++i) {
        const Image want = drawn(*alone[i], PICTURES[i]);
        const Image got = drawn(*together[i], PICTURES[i]);
        ASSERT_EQ(got.width, want.width) << PICTURES[i].path;
        EXPECT_EQ(differingPixels(got, want), 0u) << PICTURES[i].path;
        // Still drawn, not left out.
        EXPECT_GT(differingPixels(got, backdrop(got.width, got.height)), 0u) << PICTURES[i].path;
    }
}

} // namespace
