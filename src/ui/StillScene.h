#pragma once
// The end of a run hardly moves: its backdrop and every picture over it are composed once into one opaque
// picture, and a frame copies that while the same pictures are drawn in the same places.
#include <SDL.h>

#include <functional>
#include <vector>

#include "DrawRecording.h"
#include "TexturePtr.h"

class StillScene {
public:
    // True when the kept picture holds the backdrop with exactly the recorded drawing over it, at this size,
    // composing it first if the same drawing was recorded the frame before. False while the drawing keeps
    // changing (composing every frame would cost more than drawing) or when nothing can be kept.
    bool prepare(SDL_Renderer* renderer, int width, int height, const DrawRecording& still,
                 const std::function<void()>& drawBackdrop);
    // Render targets were lost, or the pictures under the drawing changed.
    void invalidate();
    // Copies the kept picture over the window.
    void draw() const;
    // Whether the last prepare found the picture kept (or composed it), so the frame was drawn from it.
    bool wasUsed() const { return mUsed; }

private:
    bool compose(const DrawRecording& still, const std::function<void()>& drawBackdrop);

    SDL_Renderer* mRenderer = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    TexturePtr mPicture;
    // What the kept picture holds over the backdrop; and what the last frame drew, to tell a drawing that
    // has settled from one that moves.
    std::vector<DrawCall> mKept;
    std::vector<DrawCall> mLast;
    bool mUsed = false;
    // The last frame copied the kept picture as it was, without composing it.
    bool mReused = false;
};
