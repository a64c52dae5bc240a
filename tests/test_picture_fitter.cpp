// A size change fits every picture on two threads at once: what is drawn afterwards must be exactly what
// fitting them one at a time gives, at every size and back at the full one, also when a picture's file has
// gone away since loading (that picture keeps its last pixels, stretched). The same holds for pictures the
// decoder fitted for the window it expected, whether it guessed that window right or not, and for pictures
// whose decoded pixels were let go before the fit, and for the fit after the first frame, which goes on beside
// the frames drawn meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "GamePictures.h"
#include "MediaSession.h"
#include "PictureMaths.h"
#include "SoftCanvas.h"
#include "media/LaterFit.h"
#include "media/PictureDecoder.h"
#include "media/PictureFitter.h"
#include "media/UTexture.h"

namespace {

using Picture = GamePicture;
const SDL_Color BACKDROP = PICTURE_BACKDROP;
const double SMALL = SMALL_SCALE;
const double MEDIUM = MEDIUM_SCALE;

// Big and small pictures, a sheet, and pictures with their own scale, so the two threads finish out of order.
const std::vector<GamePicture> PICTURES =
    gamePictures({"assets/background_background.png", "assets/menu_title.png", "assets/snowboarder.png",
                  "assets/rock.png", "assets/stream.png", "assets/rail.png", "assets/clouds.png", "assets/tree.png"});

std::vector<UTexture*> pointersTo(const std::vector<std::unique_ptr<UTexture>>& pictures)
{
    std::vector<UTexture*> plain;
    for (const auto& picture : pictures) plain.push_back(picture.get());
    return plain;
}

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

    std::vector<std::unique_ptr<UTexture>> loadAt(double windowScale)
    {
        auto pictures = loadAll();
        for (auto& t : pictures) t->setWindowScale(windowScale);
        return pictures;
    }

    // Passes of the frame loop until every picture is uploaded; false if that takes far longer than it could.
    static bool uploadAll(LaterFit& fit)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fit.uploadReady()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            SDL_Delay(1);
        }
        return true;
    }

    void expectDrawnAlike(std::vector<std::unique_ptr<UTexture>>& got, std::vector<std::unique_ptr<UTexture>>& want)
    {
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            const Image wanted = drawn(*want[i], PICTURES[i]);
            const Image image = drawn(*got[i], PICTURES[i]);
            ASSERT_EQ(image.width, wanted.width) << PICTURES[i].path;
            ASSERT_EQ(image.height, wanted.height) << PICTURES[i].path;
            EXPECT_EQ(differingPixels(image, wanted), 0u) << PICTURES[i].path;
            EXPECT_GT(differingPixels(image, backdrop(image.width, image.height)), 0u) << PICTURES[i].path;
        }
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
        for (auto& t : together) t->setWindowScale(scale);
        PictureFitter::fitAll(pointersTo(together));
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            const Image want = drawn(*alone[i], PICTURES[i]);
            const Image got = drawn(*together[i], PICTURES[i]);
            ASSERT_EQ(got.width, want.width) << PICTURES[i].path << " at " << scale;
            ASSERT_EQ(got.height, want.height) << PICTURES[i].path << " at " << scale;
            EXPECT_EQ(differingPixels(got, want), 0u) << PICTURES[i].path << " at " << scale;
        }
    }
}

TEST_F(PictureFitterTest, PicturesLeftForLaterDrawWhatFittingOneByOneDraws)
{
    // Drawn small, each fitted where it is drawn, for the end of each round.
    std::vector<Image> small;
    for (auto& t : loadAll()) {
        t->setWindowScale(SMALL);
        small.push_back(drawn(*t, PICTURES[small.size()]));
    }
    // As at start-up: two sizes set while loading and nothing fitted (the fullscreen setting read after the
    // window size), some drawn before the rest are fitted together, the others after.
    for (const double scale : {MEDIUM, 1.0, SMALL}) {
        SCOPED_TRACE(scale);
        auto alone = loadAt(scale);
        auto later = loadAt(MEDIUM);
        for (auto& t : later) t->setWindowScale(scale);
        const size_t half = std::size(PICTURES) / 2;
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            // As the game does before its first present, the small round lets the waiting pixels go first:
            // those pictures are decoded again by the fit.
            if (i == half && scale == SMALL) PictureFitter::dropWaiting(pointersTo(later));
            if (i == half) PictureFitter::fitAll(pointersTo(later));
            const Image want = drawn(*alone[i], PICTURES[i]);
            const Image got = drawn(*later[i], PICTURES[i]);
            ASSERT_EQ(got.width, want.width) << PICTURES[i].path;
            ASSERT_EQ(got.height, want.height) << PICTURES[i].path;
            EXPECT_EQ(differingPixels(got, want), 0u) << PICTURES[i].path;
        }
        // A size change fitted together shrinks each picture while its file is there, not where it is drawn
        // after the files have gone.
        if (scale == SMALL) continue;
        for (auto& t : later) t->setWindowScale(SMALL);
        PictureFitter::fitAll(pointersTo(later));
        std::vector<std::string> every;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("assets")))
            every.push_back(entry.path().filename().string());
        const AssetDir empty(every);
        ASSERT_TRUE(empty.ok()) << empty.error();
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            const Image got = drawn(*later[i], PICTURES[i]);
            ASSERT_EQ(got.width, small[i].width) << PICTURES[i].path;
            EXPECT_EQ(differingPixels(got, small[i]), 0u) << PICTURES[i].path;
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
    for (auto& t : together) t->setWindowScale(MEDIUM);
    PictureFitter::fitAll(pointersTo(together));
    for (size_t i = 0; i < std::size(PICTURES); ++i) {
        const Image want = drawn(*alone[i], PICTURES[i]);
        const Image got = drawn(*together[i], PICTURES[i]);
        ASSERT_EQ(got.width, want.width) << PICTURES[i].path;
        EXPECT_EQ(differingPixels(got, want), 0u) << PICTURES[i].path;
        // Still drawn, not left out.
        EXPECT_GT(differingPixels(got, backdrop(got.width, got.height)), 0u) << PICTURES[i].path;
    }
}

TEST_F(PictureFitterTest, PicturesFittedWhileDecodingDrawWhatFittingAtLoadingDraws)
{
    // Every shape as drawn but the rail's, listed as drawn whole: its fit is found unequal and its file decoded
    // again. The clouds have no shape: they are only decoded.
    std::vector<PictureDecoder::Shape> shapes;
    for (const Picture& p : PICTURES) {
        const std::string name = std::filesystem::path(p.path).filename().string();
        if (name == "clouds.png") continue;
        if (name == "rail.png") {
            shapes.push_back({name});
        } else {
            shapes.push_back({name, p.scale, p.cellWidth, p.cellHeight});
        }
    }
    struct Round {
        double expected;
        double drawn;
    };
    for (const Round round : {Round{SMALL, SMALL}, Round{MEDIUM, MEDIUM}, Round{1.0, 1.0}, Round{SMALL, MEDIUM},
                              Round{1.0, SMALL}, Round{MEDIUM, 1.0}}) {
        SCOPED_TRACE(std::to_string(round.expected) + " expected, drawn at " + std::to_string(round.drawn));
        auto alone = loadAll();
        for (auto& t : alone) t->setWindowScale(round.drawn);
        std::vector<std::unique_ptr<UTexture>> ahead;
        {
            PictureDecoder decoder("assets", PictureDecoder::Expected{round.expected, shapes});
            ahead = loadAll();
        }
        // Guessed right, what the decoder fitted is drawn as it is: those files are not read again.
        std::vector<std::pair<std::string, std::string>> gone;
        for (const Picture& p : PICTURES) {
            const std::string name = std::filesystem::path(p.path).filename().string();
            const bool fitted = round.expected == 1.0 || (name != "rail.png" && name != "clouds.png");
            if (round.expected != round.drawn || !fitted) continue;
            gone.emplace_back(p.path, dir.readFile(p.path));
            std::filesystem::remove(dir.path(p.path));
        }
        if (round.expected == round.drawn) {
            EXPECT_FALSE(gone.empty());
        }
        for (auto& t : ahead) t->setWindowScale(round.drawn);
        expectDrawnAlike(ahead, alone);
        for (const auto& [path, bytes] : gone) dir.writeFile(path, bytes);
    }
}

TEST_F(PictureFitterTest, PicturesFittedLaterDrawWhatFittingOneByOneDraws)
{
    // As at start-up: two sizes set while loading, the waiting pixels let go where they are to be shrunk (they
    // are decoded again on the helper threads; at scale 1 they are uploaded as they are), one picture drawn
    // while the others are still being fitted, the rest uploaded pass by pass without being drawn.
    for (const double scale : {SMALL, MEDIUM, 1.0}) {
        SCOPED_TRACE(scale);
        auto alone = loadAt(scale);
        auto later = loadAt(MEDIUM);
        for (auto& t : later) t->setWindowScale(scale);
        if (scale != 1.0) PictureFitter::dropWaiting(pointersTo(later));
        LaterFit fit(pointersTo(later));
        const Image first = drawn(*later[0], PICTURES[0]);
        EXPECT_EQ(differingPixels(first, drawn(*alone[0], PICTURES[0])), 0u);
        ASSERT_TRUE(uploadAll(fit));
        for (const auto& t : later) EXPECT_NE(t->currentUpload(), nullptr);
        expectDrawnAlike(later, alone);
    }
}

TEST_F(PictureFitterTest, ALaterFitStoppedHalfwayLeavesThePicturesToBeFittedWhereTheyAreDrawn)
{
    auto alone = loadAt(SMALL);
    auto later = loadAt(SMALL);
    PictureFitter::dropWaiting(pointersTo(later));
    {
        LaterFit fit(pointersTo(later));
        fit.uploadReady();
    }
    expectDrawnAlike(later, alone);
}

TEST_F(PictureFitterTest, APictureFittedLaterWhoseFileWentAwayKeepsItsLastPixels)
{
    auto alone = loadAt(SMALL);
    auto later = loadAt(SMALL);
    expectDrawnAlike(later, alone);
    std::filesystem::remove(dir.path("assets/rock.png"));
    std::filesystem::remove(dir.path("assets/snowboarder.png"));

    for (auto& t : alone) t->setWindowScale(MEDIUM);
    for (auto& t : later) t->setWindowScale(MEDIUM);
    LaterFit fit(pointersTo(later));
    ASSERT_TRUE(uploadAll(fit));
    expectDrawnAlike(later, alone);
}

} // namespace
