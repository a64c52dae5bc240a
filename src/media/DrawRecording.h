#pragma once
// Records the pictures a screen draws instead of drawing them, so a screen that keeps still can tell that it
// did (the same calls as last frame) and draw them later, once into a cached picture or again in a few spots.
#include <SDL.h>

#include <vector>

#include "media/SdlPtr.h"

// One copy as the renderer would have made it, with the texture's modes at that moment.
struct DrawCall {
    SDL_Texture* texture = nullptr; // valid until the recording that holds it ends
    Uint64 version = 0;             // what the texture holds: see UTexture
    bool hasSource = false;
    SDL_Rect source{0, 0, 0, 0};
    SDL_Rect quad{0, 0, 0, 0};
    double angle = 0.0;
    bool hasCenter = false;
    SDL_Point center{0, 0};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};

    // The same picture in the same place: the texture handle itself may be a new one for the same pixels.
    bool drawsTheSame(const DrawCall& other) const;
    // Makes the copy now, with whatever modes the texture has.
    void drawOn(SDL_Renderer* renderer) const;
};

// Only the pictures pointed at it record here (RecordingScope): every other one goes on drawing.
class DrawRecording {
public:
    // Replays on this renderer.
    explicit DrawRecording(SDL_Renderer* renderer);
    // Destroys the textures whose destruction was deferred to it.
    ~DrawRecording() = default;

    DrawRecording(const DrawRecording&) = delete;
    DrawRecording& operator=(const DrawRecording&) = delete;

    const std::vector<DrawCall>& calls() const { return mCalls; }
    bool drawsTheSame(const std::vector<DrawCall>& calls) const;

    // Draws the recorded calls in order, only inside the clip when one is given.
    void replay(const SDL_Rect* clip = nullptr) const;

    // The call as it would be drawn now, its texture's modes with it.
    void record(const DrawCall& call);
    // A texture recorded here must live until it is replayed: one given up meanwhile lives as long as this.
    void keepUntilEnd(TexturePtr texture);

private:
    void copy(const DrawCall& call) const;

    SDL_Renderer* mRenderer;
    std::vector<DrawCall> mCalls;
    std::vector<TexturePtr> mDeferred;
};
