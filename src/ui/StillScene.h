#pragma once
// The end of a run hardly moves: its backdrop and every picture over it are composed once into one opaque
// cached picture, and a frame copies that while the same pictures are drawn in the same places.
#include <SDL.h>

#include <functional>
#include <vector>

#include "media/DrawRecording.h"

class StillScene {
public:
    // Brings the cached picture up to date: true when it holds the backdrop with exactly the recorded drawing
    // over it, composing it first into the texture borrow gives when the drawing has settled. held says whether
    // that texture still holds what was last composed into it. False while the drawing keeps changing
    // (composing every frame would cost more than drawing) or when nothing can be cached.
    // drawBackdrop draws the backdrop over the given parts of the window, which do not overlap.
    using BackdropDrawer = std::function<void(const std::vector<SDL_Rect>&)>;
    bool bringUpToDate(SDL_Renderer* renderer, bool held, const DrawRecording& still,
                       const std::function<SDL_Texture*()>& borrow, const BackdropDrawer& drawBackdrop);
    // The cached picture is gone: its texture was taken back or the pictures under the drawing changed.
    void invalidate();
    // Whether the last bringUpToDate found the cached picture current (or composed it), so the frame was drawn
    // from it.
    bool wasUsed() const { return mUsed; }

private:
    bool compose(SDL_Renderer* renderer, bool held, const DrawRecording& still,
                 const std::function<SDL_Texture*()>& borrow, const BackdropDrawer& drawBackdrop);
    // Where the cached picture and the drawing differ: the quads of the calls that changed, when the two line
    // up call for call and none of those is turned. False when all of it must be composed again.
    bool changedParts(const DrawRecording& still, int width, int height, std::vector<SDL_Rect>& parts) const;

    // What the cached picture holds over the backdrop; and what the last frame drew, to tell a drawing that
    // has settled from one that moves.
    std::vector<DrawCall> mCached;
    std::vector<DrawCall> mLast;
    bool mUsed = false;
    // The last frame copied the cached picture as it was, without composing it.
    bool mReused = false;
};
