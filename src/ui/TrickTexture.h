#pragma once
// A short-lived "+points" text that pops out of the slope where the points were earned and fades.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "media/UTexture.h"
#include "world/Vec3.h"

class TrickTexture {
public:
    TrickTexture();
    ~TrickTexture();

    TrickTexture(const TrickTexture&) = delete;
    TrickTexture& operator=(const TrickTexture&) = delete;

    // Launches from worldPoint; three rand draws pick the drift and the launch speed.
    bool load(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, const Vec3& worldPoint);
    void update(double dt);
    void render(const Vec3& windowSize);
    // Safe to call twice.
    void free();

    bool isAlive() const { return mAlive; }
    const Vec3& getWorldPos() const { return mWorldPos; }
    const Vec3& getVelocity() const { return mVelocity; }
    bool hasBounced() const { return mBounced; }
    double getAge() const { return mAge; }
    const UTexture* getText() const { return mText.get(); }

    // Read directly by the owner.
    bool mAlive;

private:
    std::unique_ptr<UTexture> mText;
    Vec3 mVelocity;
    bool mBounced;
    double mAge;
    double mBounceTime;
    Vec3 mScreenPos;
    Vec3 mWorldPos;
};
