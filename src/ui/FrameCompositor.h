#pragma once
// Draws the run's backdrop, and at the end of a run everything over it, by the cheapest of three paths that
// give the same pixels as drawing every layer:
//
// - Plain: the sky, the clouds and the foreground, each blended over the whole window, as the design draws
//   them. Used while composing is off, or when the layers cannot be composed (no render targets, a picture
//   missing or not drawn one to one, a sky that does not hide the whole window).
// - Composed: the sky and the foreground do not move, so they are composed once per window size into one
//   opaque picture (LayerCache), and a frame copies that instead of blending two full-window pictures. Only
//   where a cloud drifts are the two drawn again, and only in the 32-row strips of the cloud's square where
//   the foreground shows anything (its row spans): elsewhere the composed picture is the sky itself and the
//   cloud drawn straight over it is what the layers would give. The part of the foreground that hides
//   everything under it is copied straight from the foreground's own pixels.
// - Cached: the end of a run hardly moves. Its draws over the backdrop are recorded (a DrawRecording the
//   game hands to each picture it draws there, through a RecordingScope); while they are the same as the
//   last frame's, the backdrop with them over it is composed once into the composed picture's window-sized
//   canvas, borrowed for it, and a frame copies that and draws again only under the clouds (StillScene). A
//   drawing that keeps changing is drawn plainly over the composed backdrop, since composing every frame
//   would cost more than drawing. Only where the screen's backdrop hides the whole window: fullscreen, the
//   letterbox bars need the clear the cached picture would cover. Not on SDL's software renderer, where
//   frames drawn after composing into a window-sized target stopped matching the plain drawing (SDL 2.26,
//   over size changes).
//
// The clear before a frame is skipped where the first picture hides the window (a full-window fill for
// nothing), and a still screen is drawn only after something may have changed it (RedrawGate): those two are
// the frame loop's. tests/test_frame_identity.cpp proves every path draws the pixels of the plain one.
#include <SDL.h>

#include <vector>

#include "media/DrawRecording.h"
#include "media/UTexture.h"
#include "ui/LayerCache.h"
#include "ui/StillScene.h"
#include "world/Vec3.h"

class FrameCompositor {
public:
    enum class Path { Plain, Composed, Cached };

    // The path a frame of the run's backdrop takes, decided once per frame: Cached for a screen that may be
    // cached and whose backdrop hides the window, Composed while composing is on (Plain after all when the
    // layers cannot be composed), Plain otherwise.
    Path pathFor(bool cacheableScreen, bool hidesWindow) const;

    // The backdrop: the sky, the clouds (their one list for this frame) and the foreground, composed or plain.
    void drawBackdrop(SDL_Renderer* renderer, UTexture* sky, UTexture* front, UTexture* cloudSheet,
                      const std::vector<UTexture::ShownPart>& clouds, const Vec3& windowSize);
    // The backdrop with the recorded draws over it, from the cached picture when it holds them; otherwise
    // the backdrop and then the draws, plainly.
    void drawUnder(SDL_Renderer* renderer, UTexture* sky, UTexture* front, UTexture* cloudSheet,
                   const std::vector<UTexture::ShownPart>& clouds, const Vec3& windowSize,
                   const DrawRecording& recorded);
    // True when the last drawUnder drew from the cached picture.
    bool drewCached() const { return mStill.wasUsed(); }

    void setComposing(bool composing) { mComposing = composing; }
    bool isComposing() const { return mComposing; }
    // Render targets were lost or the pictures changed: compose again at the next frame.
    void invalidate();

private:
    bool layersComposed(SDL_Renderer* renderer, UTexture* sky, UTexture* front, const Vec3& windowSize);
    // Where the clouds can change a pixel, none overlapping another.
    static std::vector<SDL_Rect> cloudRegions(UTexture* cloudSheet, const std::vector<UTexture::ShownPart>& clouds,
                                              const Vec3& windowSize);
    // shownOnly leaves out the transparent parts of each cloud's frame, which the plain layers draw.
    static void drawClouds(UTexture* cloudSheet, const std::vector<UTexture::ShownPart>& clouds, bool shownOnly);

    LayerCache mLayers;
    StillScene mStill;
    bool mComposing = true;
};
