#include "FrameDrawing.h"

#include "Constants.h"
#include "UGame.h"

void drawFrame(SDL_Renderer* renderer, UGame& game)
{
    SDL_SetRenderDrawColor(renderer, CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
    SDL_RenderClear(renderer);
    game.render();
}
