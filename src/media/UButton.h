#pragma once
// A clickable picture laid out on the design canvas, with a latch that remembers a press until read.
#include <SDL.h>

#include <memory>
#include <string>

#include "media/UAudio.h"
#include "media/UTexture.h"
#include "world/Vec3.h"

class UButton {
public:
    UButton();
    ~UButton();

    UButton(const UButton&) = delete;
    UButton& operator=(const UButton&) = delete;

    // centre is in canvas units; true when the picture loaded and the audio bank is not null.
    bool load(SDL_Renderer* renderer, const std::string& path, double scale, UAudio* audio, const Vec3& center);

    void handleEvent(const SDL_Event& e, const Vec3& windowSize);
    // What a click on the picture does, for input that has no pointer.
    void press();
    // Returns the latch and clears it, so any number of presses count once.
    bool wasClicked();

    void render(const Vec3& windowSize);
    // Two-frame sheets: the left frame when selected, else the right one.
    void renderFrame(const Vec3& windowSize, bool selected);
    void setWindowScale(double scale);
    // Null until loaded.
    UTexture* getTexture() const { return mTexture.get(); }

    // Safe to call twice.
    void free();

private:
    Vec3 mPosition;
    SDL_Rect mFrames[2];
    std::unique_ptr<UTexture> mTexture;
    UAudio* mAudio;
    bool mClicked;
};
