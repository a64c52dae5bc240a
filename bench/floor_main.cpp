// The bare SDL floor: the same start-up as the game minus its objects, the same pictures and texts
// loaded once, and per frame the same rectangles in the same order, paced like the game's loop.
// Return switches from the menu's rectangles to the busy run's; closing the window (or SIGTERM) quits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "DrawList.h"
#include "FloorWindow.h"

int main(int argc, char* argv[])
{
    if (argc < 2) {
        printf("usage: %s SCENES_FILE [WIDTH]\n", argv[0]);
        return 2;
    }
    const int width = argc > 2 ? atoi(argv[2]) : 1500;
    DrawList list;
    if (!list.load(argv[1])) {
        printf("floor: cannot read %s\n", argv[1]);
        return 1;
    }
    const DrawScene* menu = list.find("menu", width);
    const DrawScene* run = list.find("run", width);
    if (menu == nullptr || run == nullptr) {
        printf("floor: no scenes %d wide in %s\n", width, argv[1]);
        return 1;
    }

    FloorWindow floor;
    if (!floor.open("floor", "Kelvara floor", menu->width, menu->height)) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Surface* icon = list.icon.empty() ? nullptr : IMG_Load(list.icon.c_str());
    if (icon != nullptr) SDL_SetWindowIcon(floor.window(), icon);

    FloorPainter painter;
    painter.load(floor.renderer(), list);

    const DrawScene* scene = menu;
    floor.run(
        [&](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN) scene = run;
        },
        [&] { painter.draw(*scene); });

    painter.free();
    if (icon != nullptr) SDL_FreeSurface(icon);
    TTF_Quit();
    IMG_Quit();
    return 0;
}
