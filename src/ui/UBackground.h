#pragma once
// The pictures behind everything: the run's sky, clouds and slope, the title menu and the settings panel.
#include <SDL.h>

#include <memory>
#include <vector>

#include "media/DrawRecording.h"
#include "media/OwnedList.h"
#include "media/UTexture.h"
#include "media/UTimer.h"
#include "ui/Cloud.h"
#include "ui/FrameCompositor.h"
#include "world/Vec3.h"

class UBackground {
public:
    UBackground();
    ~UBackground();

    UBackground(const UBackground&) = delete;
    UBackground& operator=(const UBackground&) = delete;

    bool load(SDL_Renderer* renderer);
    void update(double dt);

    void render(const Vec3& windowSize);
    // The backdrop with the recorded pictures over it. While they stay the same, all of it is cached
    // composed, and only what lies under the clouds is drawn again.
    void renderUnder(const Vec3& windowSize, const DrawRecording& recorded);
    // True when the last renderUnder drew from the cached picture.
    bool drewCachedStill() const { return mCompositor.drewCached(); }
    void renderMenu(const Vec3& windowSize);
    // True when the run's backdrop (or the menu's) hides every pixel of the window: nothing under it shows.
    bool hidesWindow(const Vec3& windowSize) const;
    bool menuHidesWindow(const Vec3& windowSize) const;
    void renderSettings(const Vec3& windowSize);

    void setWindowScale(double scale);
    // The pictures setWindowScale scales, in its order; null until loaded.
    std::vector<UTexture*> pictures() const;
    // The run's still layers are composed once per window size unless this is off, which draws every
    // layer every frame; both give the same pixels.
    void setComposing(bool composing) { mCompositor.setComposing(composing); }
    bool isComposing() const { return mCompositor.isComposing(); }
    // How the next frame of the run's backdrop is drawn (FrameCompositor).
    FrameCompositor::Path framePath(bool cacheableScreen, bool hidesWindow) const
    {
        return mCompositor.pathFor(cacheableScreen, hidesWindow);
    }
    // Render targets were lost: compose again at the next frame.
    void invalidateLayers();
    // Safe to call twice.
    void free();

    void spawnCloud();

    // Oldest first.
    std::vector<Cloud*> getClouds() const { return plainPointers(mClouds); }

private:
    SDL_Point cloudSpot(const Cloud& cloud, const Vec3& windowSize) const;
    // The one list of clouds a frame draws: each living cloud's frame of the sheet at its spot, and the part of
    // it that shows. Both the regions drawn again under the clouds and the clouds themselves come from it.
    std::vector<UTexture::ShownPart> placeClouds(const Vec3& windowSize);

    SDL_Renderer* mRenderer;
    std::unique_ptr<UTexture> mBackground;
    std::unique_ptr<UTexture> mForeground;
    std::unique_ptr<UTexture> mMenuBackground;
    std::unique_ptr<UTexture> mCloudSheet;
    std::unique_ptr<UTexture> mMenuTitle;
    std::unique_ptr<UTexture> mSettingsMenu;
    SDL_Rect mCloudFrames[4];
    Vec3 mTitleSpot;
    OwnedList<Cloud> mClouds;
    UTimer mCloudTimer;
    Uint32 mLastPhase;
    FrameCompositor mCompositor;
};
