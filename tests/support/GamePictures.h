#pragma once
// Every picture the game draws, with the scale and the cells it is drawn with, for the tests that draw the
// pictures themselves rather than through a loaded game.
#include <SDL.h>

#include <iterator>
#include <string>
#include <vector>

struct GamePicture {
    const char* path;
    double scale;  // the picture's own scale, as the game sets it
    int cellWidth; // 0: the whole picture is one cell
    int cellHeight;
};

// A backdrop none of the pictures holds, so every drawn pixel tells.
const SDL_Color PICTURE_BACKDROP = {40, 90, 160, 255};
const double SMALL_SCALE = 700.0 / 1500.0;
const double MEDIUM_SCALE = 1100.0 / 1500.0;

const GamePicture GAME_PICTURES[] = {
    {"assets/background_background.png", 1.0, 0, 0},
    {"assets/background_foreground.png", 1.0, 0, 0},
    {"assets/menu_background.png", 1.0, 0, 0},
    {"assets/menu_title.png", 1.0, 0, 0},
    {"assets/settings_menu.png", 1.3, 0, 0},
    {"assets/clouds.png", 1.0, 320, 320},
    {"assets/snowboarder.png", 0.74, 128, 128},
    {"assets/stream.png", 1.7, 580, 504},
    {"assets/sound_icon.png", 0.7, 130, 130},
    {"assets/small_size_button.png", 1.0, 200, 90},
    {"assets/medium_size_button.png", 1.0, 200, 90},
    {"assets/large_size_button.png", 1.0, 200, 90},
    {"assets/play_button.png", 1.3, 0, 0},
    {"assets/playagain_button.png", 0.65, 0, 0},
    {"assets/settings_button.png", 0.33, 0, 0},
    {"assets/back_to_the_top.png", 2.0, 0, 0},
    {"assets/rock.png", 1.0, 0, 0},
    {"assets/ramp.png", 1.0, 0, 0},
    {"assets/rail.png", 0.6, 0, 0},
    {"assets/tree.png", 1.0, 0, 0},
};

// The pictures of the table with these paths, in the order given.
inline std::vector<GamePicture> gamePictures(const std::vector<std::string>& paths)
{
    std::vector<GamePicture> chosen;
    for (const std::string& path : paths)
        for (const GamePicture& picture : GAME_PICTURES)
            if (path == picture.path) chosen.push_back(picture);
    return chosen;
}
