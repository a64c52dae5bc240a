#include "app/FrameDrawing.h"

#include "app/Constants.h"
#include "game/UGame.h"

void drawFrame(SDL_Renderer* renderer, UGame& game)
{
    // Under a picture that hides the whole window the clear would never show; it costs a full-window fill.
    const bool hidesWindow = game.hidesWindow();
    if (!hidesWindow) {
        int logicalWidth = 0;
        int logicalHeight = 0;
        SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
        if (logicalWidth > 0) {
            // Letterboxed (fullscreen): the clear reaches the bars beside the picture, which players expect
            // black; the picture's own area still gets the clear colour, filled over its viewport.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
            SDL_RenderFillRect(renderer, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer, CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
            SDL_RenderClear(renderer);
        }
    }
    game.render(hidesWindow);
}
