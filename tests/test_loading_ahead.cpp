// Loading as the entry point does it, with the pictures decoded (and some shrunk) ahead on every core for the
// window the save file asks for, and their fitting left for after the first frame, must print what loading one picture after another prints, line for line in the
// same order, and stop at the same failures before anything is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GamePictures.h"
#include "media/PictureDecoder.h"

namespace {

enum class Harm { None, Missing, Noise, Half };

struct Case {
    const char* name;
    std::vector<std::pair<const char*, Harm>> files;
    bool starts;
};

// Failures early and late in the loading order, a decoded picture beside a missing one, a sound among
// pictures, and the font after them; the large pictures decode first, so their failures reach the asking
// thread from another one.
const std::vector<Case> CASES = {
    {"a normal start", {}, true},
    {"the first picture loaded", {{"rock.png", Harm::Missing}}, false},
    {"a full-window picture cut short", {{"menu_background.png", Harm::Half}}, false},
    {"two pictures far apart",
     {{"background_foreground.png", Harm::Noise}, {"large_size_button.png", Harm::Missing}},
     false},
    {"a sound and the pictures around it",
     {{"stream.png", Harm::Half}, {"menu_mus.wav", Harm::Missing}, {"play_button.png", Harm::Noise}},
     false},
    {"the rider and the font", {{"snowboarder.png", Harm::Missing}, {"font.ttf", Harm::Missing}}, false},
    // The score's picture is one the game starts without.
    {"the last picture asked for", {{"back_to_the_top.png", Harm::Noise}}, true},
};

struct Loaded {
    std::string output;
    bool loaded;
};

Loaded load(const Case& c, bool ahead)
{
    GameHarness h;
    for (const auto& [file, harm] : c.files) {
        const std::string asset = std::string("assets/") + file;
        const std::string bytes = h.assets.readFile(asset);
        if (harm == Harm::Missing) std::filesystem::remove(h.assets.path(asset));
        if (harm == Harm::Noise) h.assets.writeFile(asset, std::string(bytes.size(), '\x3c'));
        if (harm == Harm::Half) h.assets.writeFile(asset, bytes.substr(0, bytes.size() / 2));
    }
    if (!ahead) {
        h.load();
        return {h.loadOutput, h.loaded};
    }
    // Made in the order the entry point makes them, around the same loading.
    PictureDecoder decoder("assets", UGame::expectedPictures());
    h.load();
    h.game.fitPictures();
    return {h.loadOutput, h.loaded};
}

TEST(LoadingAhead, PrintsWhatLoadingInTurnPrintsAndStopsAtTheSameFailures)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Loaded inTurn = load(c, false);
        const Loaded ahead = load(c, true);
        EXPECT_EQ(ahead.output, inTurn.output);
        EXPECT_EQ(ahead.loaded, inTurn.loaded);
        // The fixture does what the case says.
        EXPECT_EQ(inTurn.loaded, c.starts) << inTurn.output;
    }
}

TEST(LoadingAhead, ExpectsTheWindowTheSaveFileAsksFor)
{
    using namespace std::string_literals;
    struct SizeCase {
        const char* name;
        bool hasFile;
        std::string save;
        double scale;
    };
    const SizeCase cases[] = {
        {"no save file", false, "", 700.0 / 1500.0},
        {"small", true, "\x00\0\0\0\x10\0\0\0"s, 700.0 / 1500.0},
        {"medium", true, "\x01\0\0\0"s, 1100.0 / 1500.0},
        {"large", true, "\x02\0\0\0"s, 1.0},
        {"a size out of range", true, "\x07\0\0\0"s, 700.0 / 1500.0},
        {"an empty file", true, "", 700.0 / 1500.0},
        {"a file cut inside the size", true, "\x02"s, 1.0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.assets.forgetSaves();
        if (c.hasFile) h.assets.writeFile("assets/save.bin", c.save);
        const PictureDecoder::Expected expected = UGame::expectedPictures();
        EXPECT_DOUBLE_EQ(expected.windowScale, c.scale);
    }
}

// A shape unlike its loader's only costs time, which no screen shows: the shapes are held to the table of
// how the game draws each picture, which the pictures' own tests hold to the game.
TEST(LoadingAhead, EveryPictureIsExpectedInTheShapeItIsDrawnIn)
{
    const PictureDecoder::Expected expected = UGame::expectedPictures();
    EXPECT_FALSE(expected.shapes.empty());
    for (const PictureDecoder::Shape& shape : expected.shapes) {
        SCOPED_TRACE(shape.file);
        const auto picture = std::find_if(std::begin(GAME_PICTURES), std::end(GAME_PICTURES), [&](const GamePicture& p) {
            return std::filesystem::path(p.path).filename() == shape.file;
        });
        ASSERT_NE(picture, std::end(GAME_PICTURES));
        EXPECT_DOUBLE_EQ(shape.scale, picture->scale);
        EXPECT_EQ(shape.cellWidth, picture->cellWidth);
        EXPECT_EQ(shape.cellHeight, picture->cellHeight);
    }
}

// The screens a loaded game draws, each after the same spawns, read back whole.
std::vector<std::vector<Uint32>> screens(GameHarness& h)
{
    std::vector<std::vector<Uint32>> drawn;
    srand(11);
    for (int i = 0; i < 6; ++i) h.game.spawn();
    for (const GameState state : {Menu, MenuSettings, Playing, PlayingSettings, GameOver}) {
        h.game.setState(state);
        h.renderFrame();
        const auto [w, hgt] = h.pixelSize();
        std::vector<Uint32> pixels(static_cast<size_t>(w) * hgt);
        SDL_RenderReadPixels(h.window.getRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
        drawn.push_back(std::move(pixels));
    }
    return drawn;
}

TEST(LoadingAhead, EveryScreenDrawsTheSameFromTheDecodersPixelsAtTheSavedSize)
{
    for (const SizeChoice size : {Small, Medium, Large}) {
        SCOPED_TRACE(size);
        const SaveFile::Bytes bytes = SaveFile::encode(SaveFile::Fields{size, 0, {32, 32, 32}, 0});
        const std::string save(bytes.begin(), bytes.end());
        std::vector<std::vector<Uint32>> want;
        {
            GameHarness h;
            h.assets.writeFile("assets/save.bin", save);
            ASSERT_TRUE(h.load()) << h.loadOutput;
            want = screens(h);
        }
        GameHarness h;
        h.assets.writeFile("assets/save.bin", save);
        PictureDecoder decoder("assets", UGame::expectedPictures());
        ASSERT_TRUE(h.load()) << h.loadOutput;
        // No picture may need its file again: each one that did would draw nothing.
        for (const auto& entry : std::filesystem::directory_iterator(h.assets.path("assets")))
            if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
        h.game.fitPictures();
        const std::vector<std::vector<Uint32>> got = screens(h);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == want[i]) << "screen " << i;
    }
}

// A size change fits every picture the screens draw while the files are there. One it missed would be fitted
// where it is next drawn: from what loading decoded the first time, so every screen is drawn once before, and
// then from its file, which is gone here, so it would be drawn from its old size.
TEST(LoadingAhead, ASizeChangeFitsEveryPictureTheScreensDraw)
{
    // The same sizes one after the other in both games: the software renderer does not draw a resized
    // window exactly as one opened at its size.
    const auto resizedTo = [](GameHarness& h, SizeChoice size, bool filesGone) {
        if (!h.load()) return std::vector<std::vector<Uint32>>();
        // From the size loading gave (Small), or from Medium for a round that ends at Small.
        if (size == Small) h.game.setWindowSize(Medium);
        for (const GameState state : {Menu, MenuSettings, Playing, PlayingSettings, GameOver}) {
            h.game.setState(state);
            h.renderFrame();
        }
        // The slope's pictures too, which no object on the screens has drawn yet.
        for (UTexture* picture : h.game.getSlope().pictures()) picture->render(0, 0);
        h.game.setWindowSize(size);
        for (const auto& entry : std::filesystem::directory_iterator(h.assets.path("assets")))
            if (filesGone && entry.path().extension() == ".png") std::filesystem::remove(entry.path());
        std::vector<std::vector<Uint32>> drawn = screens(h);
        // And each of the slope's pictures alone, as the spawns above leave every object below the window.
        SDL_Renderer* renderer = h.window.getRenderer();
        const auto [w, hgt] = h.pixelSize();
        for (UTexture* picture : h.game.getSlope().pictures()) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            picture->render(0, 0);
            std::vector<Uint32> pixels(static_cast<size_t>(w) * hgt);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
            drawn.push_back(std::move(pixels));
        }
        return drawn;
    };
    for (const SizeChoice size : {Medium, Large, Small}) {
        SCOPED_TRACE(size);
        GameHarness withFiles;
        const std::vector<std::vector<Uint32>> want = resizedTo(withFiles, size, false);
        ASSERT_TRUE(withFiles.loaded) << withFiles.loadOutput;
        GameHarness withoutFiles;
        const std::vector<std::vector<Uint32>> got = resizedTo(withoutFiles, size, true);
        ASSERT_TRUE(withoutFiles.loaded) << withoutFiles.loadOutput;
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == want[i]) << "screen " << i;
    }
}

} // namespace
