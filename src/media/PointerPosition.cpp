/*
 * Answers with the pinned spot, shared by all callers, or else takes SDL's current mouse state,
 * not the event's coordinates, and converts it to the renderer's logical size where one is set.
 */
#include "media/PointerPosition.h"

#include <cmath>

namespace {
bool gPinned = false;
SDL_Point gPinnedSpot{0, 0};
} // namespace

void pinPointer(const SDL_Point* spot)
{
    gPinned = spot != nullptr;
    if (spot != nullptr) gPinnedSpot = *spot;
}

void pointerPosition(const SDL_Event& e, int& x, int& y)
{
    if (gPinned) {
        x = gPinnedSpot.x;
        y = gPinnedSpot.y;
        return;
    }
    x = 0;
    y = 0;
    SDL_GetMouseState(&x, &y);

    SDL_Window* window = e.button.windowID != 0 ? SDL_GetWindowFromID(e.button.windowID) : SDL_GetMouseFocus();
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr) return;
    int layoutW = 0;
    int layoutH = 0;
    SDL_RenderGetLogicalSize(renderer, &layoutW, &layoutH);
    if (layoutW <= 0 || layoutH <= 0) return;

    float layoutX = 0.0f;
    float layoutY = 0.0f;
    SDL_RenderWindowToLogical(renderer, x, y, &layoutX, &layoutY);
    // Floor rather than a bare cast: just left of the layout, -0.4 must become -1, not column 0.
    x = static_cast<int>(std::floor(layoutX));
    y = static_cast<int>(std::floor(layoutY));
}
