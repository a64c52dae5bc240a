// The one-layer floor: the least a moving 60-frame picture can cost. It creates the renderer as the game
// does, decodes one full-window picture, and every frame clears, copies that picture opaquely over the
// whole window and presents, paced like the game's loop. Closing the window (or SIGTERM) quits.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

const Uint32 FRAME_MS = 16;

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        printf("usage: %s PICTURE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]);
    const int height = atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        printf("one layer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Kelvara one layer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = renderer ? IMG_Load(argv[1]) : nullptr;
    SDL_Texture* picture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (picture == nullptr) {
        printf("one layer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);

    bool quit = false;
    while (!quit) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_QUIT) quit = true;
        }
        SDL_SetRenderDrawColor(renderer, 211, 211, 211, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - frameStart;
        if (spent < FRAME_MS) SDL_Delay(FRAME_MS - spent);
    }

    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
