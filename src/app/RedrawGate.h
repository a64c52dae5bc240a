#pragma once
// Decides whether a frame needs drawing: a still screen is drawn once and again only after something
// may have changed it, and a hidden window is not drawn at all.
#include <SDL.h>

class RedrawGate {
public:
    // Every event counts as a possible change: input, a size change, an expose or a sound switch.
    void noteEvent(const SDL_Event& e);
    // screenKey identifies what is shown (the game's state); a new key is a change too.
    bool shouldDraw(bool screenMoves, int screenKey) const;
    void drawn(int screenKey);

    bool isHidden() const { return mHidden; }

private:
    bool mChanged = true;
    bool mHidden = false;
    bool mDrawnOnce = false;
    int mDrawnKey = 0;
};
