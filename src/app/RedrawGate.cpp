/*
 * Holds a countdown that noteEvent refills and drawn uses up, so drawn must be called after each
 * picture or a still screen keeps redrawing.
 */
#include "app/RedrawGate.h"

void RedrawGate::noteEvent(const SDL_Event& e)
{
    mFramesToSettle = SETTLE_FRAMES;
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: mHidden = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: mHidden = false; break;
    default: break;
    }
}

bool RedrawGate::shouldDraw(bool screenMoves, int screenKey) const
{
    if (mHidden) return false;
    return screenMoves || mFramesToSettle > 0 || screenKey != mDrawnKey;
}

void RedrawGate::drawn(int screenKey)
{
    // A new key refills the count to 30 and this picture takes one, leaving 29.
    if (screenKey != mDrawnKey) mFramesToSettle = SETTLE_FRAMES;
    if (mFramesToSettle > 0) --mFramesToSettle;
    mDrawnKey = screenKey;
}
