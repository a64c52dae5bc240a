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
};

class DrawRecording {
public:
    // Opens the recording: from now on every picture drawn through drawOrRecord() is recorded here instead.
    explicit DrawRecording(SDL_Renderer* renderer);
    // Closes it if still open, and destroys the textures whose destruction was deferred while it was.
    ~DrawRecording();

    DrawRecording(const DrawRecording&) = delete;
    DrawRecording& operator=(const DrawRecording&) = delete;

    void close();
    const std::vector<DrawCall>& calls() const { return mCalls; }
    bool drawsTheSame(const std::vector<DrawCall>& calls) const;

    // Draws the recorded calls in order, only inside the clip when one is given.
    void replay(const SDL_Rect* clip = nullptr) const;

    // Every texture copy goes through here: recorded while a recording is open, drawn otherwise.
    static void drawOrRecord(SDL_Renderer* renderer, const DrawCall& call);
    // A texture drawn in an open recording must live until it is replayed: its destruction is deferred to
    // the recording's end. Otherwise it goes at once.
    static void destroy(TexturePtr texture);

private:
    void copy(const DrawCall& call) const;

    // The one open recording: drawing happens on the renderer's thread only.
    static DrawRecording* sOpen;

    SDL_Renderer* mRenderer;
    std::vector<DrawCall> mCalls;
    std::vector<TexturePtr> mDeferred;
};
