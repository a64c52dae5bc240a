/*
 * Owns the pictures behind the run and the menus, and the clouds that drift across the run. load
 * fills the pictures, update spawns, moves and drops clouds, and the render methods work out
 * positions anew for the window size they are given. The run's sky, foreground and clouds go
 * through mCompositor, while the menu and settings pictures are drawn directly. Because the
 * compositor keeps work from earlier frames, load, setWindowScale and free invalidate it before
 * they touch a picture.
 */
#include "ui/UBackground.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Constants.h"
#include "media/OwnedList.h"

namespace {

// A spawn chance comes each time the cloud timer passes a multiple of this.
const Uint32 CLOUD_PERIOD_MS = 4500;
const int CLOUD_FRAME_SIZE = 320;
const double SETTINGS_MENU_SCALE = 1.3;

// Makes the picture even when its file fails, so a failed one stays an empty texture that draws nothing.
bool loadPicture(SDL_Renderer* renderer, std::unique_ptr<UTexture>& picture, const std::string& path,
                 const char* failure)
{
    picture = std::make_unique<UTexture>();
    picture->setRenderer(renderer);
    if (picture->loadFromFile(path)) return true;
    printf("%s", failure);
    return false;
}

// A see-through picture would let what was there before show, and a small one would leave edges
// bare, so both are ruled out.
bool coversWindow(const UTexture* picture, const Vec3& windowSize)
{
    if (picture == nullptr || !picture->isOpaque()) return false;
    const SDL_Rect drawn = picture->drawnRect(0, 0);
    return drawn.w >= static_cast<int>(windowSize.x) && drawn.h >= static_cast<int>(windowSize.y);
}

void drawAt(UTexture* picture, double x, double y, SDL_Rect* clip = nullptr)
{
    if (picture == nullptr) return;
    picture->render(static_cast<int>(x), static_cast<int>(y), clip);
}

} // namespace

UBackground::UBackground()
    : mRenderer(nullptr), mBackground(), mForeground(), mMenuBackground(), mCloudSheet(), mMenuTitle(), mSettingsMenu(),
      mCloudFrames(), mTitleSpot(), mClouds(), mCloudTimer(), mLastPhase(0), mCompositor()
{}

UBackground::~UBackground()
{
    free();
}

// A failed picture does not stop the others from loading; the result is false if at least one
// failed.
bool UBackground::load(SDL_Renderer* renderer)
{
    bool success = true;
    mRenderer = renderer;
    invalidateLayers();

    if (!loadPicture(renderer, mBackground, "assets/background_background.png",
                     "Failed to load background texture!\n")) {
        success = false;
    }
    // mForeground can be used right after this even on failure, because loadPicture has created
    // the object by then.
    if (!loadPicture(renderer, mForeground, "assets/background_foreground.png",
                     "Failed to load foreground texture!\n")) {
        success = false;
    }
    // Drawn again only where it shows over a drifting cloud.
    mForeground->keepRowSpans(true);
    if (!loadPicture(renderer, mMenuBackground, "assets/menu_background.png",
                     "Failed to load menu background texture!\n")) {
        success = false;
    }

    if (loadPicture(renderer, mSettingsMenu, "assets/settings_menu.png", "Failed to load settings menu texture!\n")) {
        mSettingsMenu->setScale(SETTINGS_MENU_SCALE);
    } else {
        success = false;
    }

    if (loadPicture(renderer, mMenuTitle, "assets/menu_title.png", "Failed to load menu title texture!\n")) {
        // Centred across the canvas, its middle four tenths of the way down.
        mTitleSpot = Vec3(BASE_SIZE.x / 2.0 - mMenuTitle->getWidth() / 2.0,
                          4.0 * BASE_SIZE.y / 10.0 - mMenuTitle->getHeight() / 2.0, 0.0);
    } else {
        success = false;
    }

    if (loadPicture(renderer, mCloudSheet, "assets/clouds.png", "Failed to load cloud texture!\n")) {
        mCloudSheet->setCellSize(CLOUD_FRAME_SIZE, CLOUD_FRAME_SIZE);
        // A cloud fills about half of its frame: the rest need not be blended, nor the layers under it.
        mCloudSheet->keepRowSpans(true);
        for (int i = 0; i < 4; ++i) {
            mCloudFrames[i] = SDL_Rect{CLOUD_FRAME_SIZE * i, 0, CLOUD_FRAME_SIZE, CLOUD_FRAME_SIZE};
        }
    } else {
        success = false;
    }

    mCloudTimer.start();
    return success;
}

void UBackground::update(double dt)
{
    // If the last phase was 4490 and the timer now reads 4515, the phase is 15, and the drop from
    // 4490 to 15 marks the wrap. Without a wrap rand is not called, so other updates leave the
    // random sequence alone.
    const Uint32 phase = mCloudTimer.getTicks() % CLOUD_PERIOD_MS;
    // The phase wrapped since the last update, so a multiple of the period was passed: a coin toss.
    if (mLastPhase > phase && rand() % 2 == 1) spawnCloud();

    for (const auto& cloud : mClouds) cloud->update(dt);
    // Removal follows the updates, so a cloud that ends in this one is not drawn again.
    removeDead(mClouds, [](const Cloud* cloud) { return !cloud->mAlive; });

    mLastPhase = phase;
}

void UBackground::render(const Vec3& windowSize)
{
    mCompositor.drawBackdrop(mRenderer, mBackground.get(), mForeground.get(), mCloudSheet.get(),
                             placeClouds(windowSize), windowSize);
}

void UBackground::renderUnder(const Vec3& windowSize, const DrawRecording& recorded)
{
    mCompositor.drawUnder(mRenderer, mBackground.get(), mForeground.get(), mCloudSheet.get(), placeClouds(windowSize),
                          windowSize, recorded);
}

// The caller must have checked mCloudSheet. With a sheet of 1280 by 320 at scale 1 the offset is
// 640 by 160, so a cloud at (700, 300) in the window gets its corner at (60, 140).
SDL_Point UBackground::cloudSpot(const Cloud& cloud, const Vec3& windowSize) const
{
    // The offset takes half of the whole sheet, not of one frame.
    const double scale = mCloudSheet->getWindowScale();
    const double halfW = mCloudSheet->getWidth() * scale / 2.0;
    const double halfH = mCloudSheet->getHeight() * scale / 2.0;
    const Vec3 spot = canvasToWindow(cloud.getPos(), windowSize);
    return SDL_Point{static_cast<int>(spot.x - halfW), static_cast<int>(spot.y - halfH)};
}

std::vector<UTexture::ShownPart> UBackground::placeClouds(const Vec3& windowSize)
{
    std::vector<UTexture::ShownPart> clouds;
    if (mCloudSheet == nullptr) return clouds;
    for (const auto& cloud : mClouds) {
        if (!cloud->isAlive()) continue;
        const SDL_Point spot = cloudSpot(*cloud, windowSize);
        clouds.push_back(mCloudSheet->shownPart(spot.x, spot.y, &mCloudFrames[cloud->getFrame()]));
    }
    return clouds;
}

bool UBackground::hidesWindow(const Vec3& windowSize) const
{
    return coversWindow(mBackground.get(), windowSize);
}

bool UBackground::menuHidesWindow(const Vec3& windowSize) const
{
    return coversWindow(mMenuBackground.get(), windowSize);
}

// The title's corner is kept in canvas coordinates and converted at each draw, so it follows a
// change of window size.
void UBackground::renderMenu(const Vec3& windowSize)
{
    drawAt(mMenuBackground.get(), 0, 0);
    const Vec3 spot = canvasToWindow(mTitleSpot, windowSize);
    drawAt(mMenuTitle.get(), spot.x, spot.y);
}

void UBackground::renderSettings(const Vec3& windowSize)
{
    if (mSettingsMenu == nullptr) return;
    const double scale = mSettingsMenu->getWindowScale();
    // In a 1280 by 720 window the picture's centre falls at (640, 396), since 11 * 720 / 20 is
    // 396.
    drawAt(mSettingsMenu.get(), windowSize.x / 2.0 - mSettingsMenu->getWidth() * scale / 2.0,
           11.0 * windowSize.y / 20.0 - mSettingsMenu->getHeight() * scale / 2.0);
}

void UBackground::invalidateLayers()
{
    mCompositor.invalidate();
}

// The scale is not stored here, so pictures created by a later load need this call again.
void UBackground::setWindowScale(double scale)
{
    invalidateLayers();
    for (UTexture* picture : pictures()) {
        if (picture != nullptr) picture->setWindowScale(scale);
    }
}

// Plain pointers without ownership, null where nothing was loaded. A new picture has to be listed
// here to follow the window scale.
std::vector<UTexture*> UBackground::pictures() const
{
    return {mSettingsMenu.get(), mMenuBackground.get(), mBackground.get(),
            mForeground.get(),   mCloudSheet.get(),     mMenuTitle.get()};
}

void UBackground::free()
{
    // Comes first because the layer cache holds plain pointers to pixels of pictures deleted
    // below.
    invalidateLayers();
    mCloudSheet.reset();
    releaseAll(mClouds);
    mBackground.reset();
    mForeground.reset();
    mMenuBackground.reset();
    mMenuTitle.reset();
    mSettingsMenu.reset();
}

// The cloud gets a plain pointer to the sheet, which stays owned here. update calls this before
// its loop, so a new cloud already moves in the update that spawns it.
void UBackground::spawnCloud()
{
    auto tmpCloud = std::make_unique<Cloud>();
    tmpCloud->init(mCloudSheet.get());
    mClouds.push_back(std::move(tmpCloud));
}
