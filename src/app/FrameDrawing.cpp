#include "FrameDrawing.h"

#include "Constants.h"
#include "UGame.h"

void drawFrame(SDL_Renderer* renderer, UGame& game)
{
    // Under a picture that hides the whole window the clear would never show; it costs a full-window fill.
    if (!game.hidesWindow()) {
        SDL_SetRenderDrawColor(renderer, CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
        SDL_RenderClear(renderer);
    }
    game.render();
}
