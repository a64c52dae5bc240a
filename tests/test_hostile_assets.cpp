// Every file under assets/ taken away in turn, cut in half, or replaced by noise of the same size. The game
// prints that file's own failure lines, never crashes, and leaves the save file alone whenever loading fails;
// where a broken file still loads (or is one the game can do without) the game runs every screen with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "SourceDir.h"

namespace {

const char* const SAVE = "assets/save.bin";
const std::string STORED_SAVE = std::string("\x00\0\0\0\x37\0\0\0A\0\0\0B\0\0\0C\0\0\0\0\0\0\0", 24);

// How the loss of one file shows: the lines it prints and whether the game can still start.
struct AssetRole {
    const char* file;
    std::vector<const char*> lines;
    bool startsWithout;
};

// The sounds, the score's "back to the top" picture, the font's licence and the window icon (which the
// entry point loads, not the game object) are the files the game can start without.
const std::vector<AssetRole> ROLES = {
    {"rock.png", {"Failed to load rock texture!\n"}, false},
    {"ramp.png", {"Failed to load ramp texture!\n"}, false},
    {"rail.png", {"Failed to load rail texture!\n"}, false},
    {"tree.png", {"Failed to load tree texture!\n"}, false},
    {"stream.png", {"Failed to laod stream texture!\n"}, false},
    {"sound_icon.png", {"Failed to load sound icon texture!\n"}, false},
    {"background_background.png", {"Failed to load background texture!\n", "Failed to load background!\n"}, false},
    {"background_foreground.png", {"Failed to load foreground texture!\n", "Failed to load background!\n"}, false},
    {"menu_background.png", {"Failed to load menu background texture!\n", "Failed to load background!\n"}, false},
    {"settings_menu.png", {"Failed to load settings menu texture!\n", "Failed to load background!\n"}, false},
    {"menu_title.png", {"Failed to load menu title texture!\n", "Failed to load background!\n"}, false},
    {"clouds.png", {"Failed to load cloud texture!\n", "Failed to load background!\n"}, false},
    {"play_button.png", {"Failed to load button texture!\n", "Failed to initialize play button!\n"}, false},
    {"playagain_button.png", {"Failed to load button texture!\n", "Failed to initialize play again button!\n"}, false},
    {"settings_button.png", {"Failed to load button texture!\n", "Failed to initialize settings button!\n"}, false},
    {"small_size_button.png", {"Failed to load button texture!\n", "Failed to initialize small size button!\n"}, false},
    {"medium_size_button.png",
     {"Failed to load button texture!\n", "Failed to initialize medium size button!\n"},
     false},
    {"large_size_button.png", {"Failed to load button texture!\n", "Failed to initialize large size button!\n"}, false},
    {"snowboarder.png", {"Failed to load player texture!\n", "Failed to initialize mPlayer!\n"}, false},
    {"font.ttf", {"Failed to load font, SDL_ttf Error: ", "Failed to load font! SDL_ttf Error: "}, false},
    {"back_to_the_top.png", {"Failed to load the back to the top texture!\n"}, true},
    {"menu_mus.wav", {"Failed to load music! SDL_mixer Error: "}, true},
    {"play_mus.wav", {"Failed to load music! SDL_mixer Error: "}, true},
    {"jump_sound.wav", {"Failed to load jump sound! SDL_mixer Error: "}, true},
    {"land_sound.wav", {"Failed to load land sound! SDL_mixer Error: "}, true},
    {"button_sound.wav", {"Failed to load button sound! SDL_mixer error: "}, true},
    {"crash_sound.wav", {"Failed to load crash sound! SDL_mixer error: "}, true},
    {"snowboarder_icon.png", {}, true},
    {"font-OFL.txt", {}, true},
};

enum class Fault { Missing, Truncated, Garbage };

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::Missing: return "missing";
    case Fault::Truncated: return "cut in half";
    default: return "noise";
    }
}

std::string noise(size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string out(count, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

// Plays every screen for a few frames with the keys, text and clicks each one takes.
void rideEveryScreen(GameHarness& h)
{
    for (GameState state : {Menu, Playing, GameOver, MenuSettings, PlayingSettings, GameOverSettings, NameEntry}) {
        h.game.setState(state);
        for (SDL_Keycode key : {SDLK_SPACE, SDLK_DOWN, SDLK_2, SDLK_UP, SDLK_1}) h.send(keyDown(key));
        h.send(textInput("z"));
        h.clickAt(SETTINGS_BUTTON_CENTRE);
        h.clickAt(SMALL_BUTTON_CENTRE);
        for (int frame = 0; frame < 5; ++frame) {
            h.game.update(0.05);
            h.renderFrame();
        }
    }
    h.game.setState(Menu);
}

void checkEveryFault(Fault fault)
{
    // Every file of the shipped folder has its role in the table, so a new asset cannot go untried.
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/assets")) {
        const std::string name = entry.path().filename().string();
        if (name == "save.bin" || name[0] == '.') continue;
        bool known = false;
        for (const AssetRole& role : ROLES) known = known || name == role.file;
        EXPECT_TRUE(known) << name << " has no row in the table";
    }

    unsigned seed = 1;
    std::string startedWith;
    for (const AssetRole& role : ROLES) {
        SCOPED_TRACE(std::string(role.file) + " " + faultName(fault));
        GameHarness h;
        const std::string asset = std::string("assets/") + role.file;
        const std::string original = h.assets.readFile(asset);
        ASSERT_FALSE(original.empty());
        if (fault == Fault::Missing) {
            std::filesystem::remove(h.assets.path(asset));
        } else if (fault == Fault::Truncated) {
            h.assets.writeFile(asset, original.substr(0, original.size() / 2));
        } else {
            h.assets.writeFile(asset, noise(original.size(), seed++));
        }
        h.assets.writeFile(SAVE, STORED_SAVE);

        const bool loaded = h.load();
        bool printed = !role.lines.empty();
        for (const char* line : role.lines) printed = printed && h.loadOutput.find(line) != std::string::npos;

        if (!role.lines.empty() && (fault != Fault::Truncated || printed)) {
            // The file's failure was noticed: its own lines, and nothing lets the game start without it.
            EXPECT_TRUE(printed) << h.loadOutput;
            EXPECT_EQ(loaded, role.startsWithout) << h.loadOutput;
        } else {
            // A half file that still decodes, or one the game never reads: a normal start.
            EXPECT_TRUE(loaded) << h.loadOutput;
        }
        if (loaded) {
            startedWith += std::string(" ") + role.file;
            rideEveryScreen(h);
            h.close();
            // The ride ends on the small size the file already held; nothing else it did is saved.
            EXPECT_EQ(h.assets.readFile(SAVE), STORED_SAVE) << "the stored score and name are kept";
        } else {
            EXPECT_EQ(h.loadOutput.find("Reading file"), std::string::npos);
            rideEveryScreen(h);
            EXPECT_EQ(h.close(), "");
            EXPECT_EQ(h.assets.readFile(SAVE), STORED_SAVE) << "a failed start leaves the save file alone";
        }
    }
    printf("%zu files %s; the game started with:%s\n", ROLES.size(), faultName(fault), startedWith.c_str());
}

TEST(HostileAssets, EachFileMissing)
{
    checkEveryFault(Fault::Missing);
}

TEST(HostileAssets, EachFileCutInHalf)
{
    checkEveryFault(Fault::Truncated);
}

TEST(HostileAssets, EachFileReplacedByNoise)
{
    checkEveryFault(Fault::Garbage);
}

} // namespace
