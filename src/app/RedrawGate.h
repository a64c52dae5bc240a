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
    // A picture presented while the window system is still mapping or resizing the window can be lost, and
    // nothing would draw it again on a still screen: after a change, drawing goes on this many frames.
    static constexpr int SETTLE_FRAMES = 30;

    int mFramesToSettle = SETTLE_FRAMES;
    bool mHidden = false;
    int mDrawnKey = 0;
};
