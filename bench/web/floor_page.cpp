// The browser floor: the least a page of this toolchain and SDL can cost. It opens a window of the size the
// page asks for (its address's ?WIDTHxHEIGHT), decodes one full-window picture, and every animation frame
// clears, copies that picture opaquely over the whole window and presents. It marks its first drawn frame
// as the game's page does, so the two are timed alike.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Floor {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    bool shown = false;
};

void frame(void* argument)
{
    Floor& floor = *static_cast<Floor*>(argument);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    SDL_SetRenderDrawColor(floor.renderer, 211, 211, 211, 255);
    SDL_RenderClear(floor.renderer);
    SDL_RenderCopy(floor.renderer, floor.picture, nullptr, nullptr);
    SDL_RenderPresent(floor.renderer);
    if (!floor.shown) {
        floor.shown = true;
        EM_ASM({ performance.mark('kelvara-first-frame'); });
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const int width = argc > 1 ? atoi(argv[1]) : 700;
    const int height = argc > 2 ? atoi(argv[2]) : 508;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        printf("floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kelvara floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    static Floor floor;
    floor.renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = IMG_Load("picture.png");
    floor.picture = surface != nullptr && floor.renderer != nullptr ? SDL_CreateTextureFromSurface(floor.renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (floor.picture == nullptr) {
        printf("floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(floor.picture, SDL_BLENDMODE_NONE);
    emscripten_set_main_loop_arg(frame, &floor, 0, 1);
    return 0;
}
