// Loading as the entry point does it, with the pictures decoded (and some shrunk) ahead on every core for the
// window the save file asks for, and their fitting left for after the first frame, must print what loading one picture after another prints, line for line in the
// same order, and stop at the same failures before anything is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "media/PictureDecoder.h"
#include "media/PictureFitter.h"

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
    PictureFitter later(PictureFitter::Scope::Later);
    h.load();
    later.fitAll();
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
        EXPECT_FALSE(expected.drawnWhole.empty());
    }
}

} // namespace
