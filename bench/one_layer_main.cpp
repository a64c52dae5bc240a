// The one-layer floor: the least a moving 60-frame picture can cost. It creates the renderer as the game
// does, decodes one full-window picture, and every frame clears, copies that picture opaquely over the
// whole window and presents, paced like the game's loop. Closing the window (or SIGTERM) quits.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "FloorWindow.h"

int main(int argc, char* argv[])
{
    if (argc < 4) {
        printf("usage: %s PICTURE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[2]);
    const int height = atoi(argv[3]);
    FloorWindow floor;
    if (!floor.open("one layer", "Kelvara one layer", width, height)) return 1;
    SDL_Renderer* renderer = floor.renderer();
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = IMG_Load(argv[1]);
    SDL_Texture* picture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (picture == nullptr) {
        printf("one layer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);

    floor.run([](const SDL_Event&) {},
              [&] {
                  SDL_SetRenderDrawColor(renderer, 211, 211, 211, 255);
                  SDL_RenderClear(renderer);
                  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
              });

    SDL_DestroyTexture(picture);
    IMG_Quit();
    return 0;
}
