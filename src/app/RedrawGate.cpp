#include "RedrawGate.h"

void RedrawGate::noteEvent(const SDL_Event& e)
{
    mChanged = true;
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        mHidden = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        mHidden = false;
        break;
    default:
        break;
    }
}

bool RedrawGate::shouldDraw(bool screenMoves, int screenKey) const
{
    if (mHidden) return false;
    return screenMoves || mChanged || !mDrawnOnce || screenKey != mDrawnKey;
}

void RedrawGate::drawn(int screenKey)
{
    mChanged = false;
    mDrawnOnce = true;
    mDrawnKey = screenKey;
}
