#pragma once
// The pictures behind everything: the run's sky, clouds and slope, the title menu and the settings panel.
#include <SDL.h>

#include <vector>

#include "Cloud.h"
#include "UTexture.h"
#include "UTimer.h"
#include "Vec3.h"

class UBackground {
public:
    UBackground();

    UBackground(const UBackground&) = delete;
    UBackground& operator=(const UBackground&) = delete;

    bool load(SDL_Renderer* renderer);
    void update(double dt);

    void render(const Vec3& windowSize);
    void renderMenu(const Vec3& windowSize);
    void renderSettings(const Vec3& windowSize);

    void setWindowScale(double scale);
    // Safe to call twice.
    void free();

    void spawnCloud();

    const std::vector<Cloud*>& getClouds() const { return mClouds; }

private:
    UTexture* mBackground;
    UTexture* mForeground;
    UTexture* mMenuBackground;
    UTexture* mCloudSheet;
    UTexture* mMenuTitle;
    UTexture* mSettingsMenu;
    SDL_Rect mCloudFrames[4];
    Vec3 mTitleSpot;
    std::vector<Cloud*> mClouds;
    UTimer mCloudTimer;
    Uint32 mLastPhase;
};
