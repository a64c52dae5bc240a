// The bare SDL floor: the same start-up as the game minus its objects, the same pictures and texts
// loaded once, and per frame the same rectangles in the same order, paced like the game's loop.
// Return switches from the menu's rectangles to the busy run's; closing the window (or SIGTERM) quits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "DrawList.h"

namespace {

// The game's frame loop sleeps out the rest of this many milliseconds.
const Uint32 FRAME_MS = 16;

} // namespace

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

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        printf("floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kelvara floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          menu->width, menu->height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer == nullptr) {
        printf("floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    SDL_Surface* icon = list.icon.empty() ? nullptr : IMG_Load(list.icon.c_str());
    if (icon != nullptr) SDL_SetWindowIcon(window, icon);

    FloorPainter painter;
    painter.load(renderer, list);

    const DrawScene* scene = menu;
    bool quit = false;
    while (!quit) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN) scene = run;
        }
        painter.draw(*scene);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - frameStart;
        if (spent < FRAME_MS) SDL_Delay(FRAME_MS - spent);
    }

    painter.free();
    if (icon != nullptr) SDL_FreeSurface(icon);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
