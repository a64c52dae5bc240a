/*
 * Owns the SDL window, its renderer and its icon, and keeps two sizes: mBaseSize, fixed by init,
 * and mSize, the base times the chosen scale. init has to come first: setIcon turns back without a
 * renderer and setFullscreen without a window. While mFullscreen is set, getSize and getScale
 * answer for the base layout and setScale only stores its result, which setFullscreen applies on
 * the way out.
 */
#include "app/UWindow.h"

#include <SDL_image.h>

#include <cstdio>

#include "media/PictureDecoder.h"

UWindow::UWindow() : mWindow(), mRenderer(), mIconSurface(), mScale(1.0), mFullscreen(false) {}

UWindow::~UWindow()
{
    free();
}

bool UWindow::init(const std::string& title, double width, double height)
{
    mWindow.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(width), static_cast<int>(height), SDL_WINDOW_SHOWN));
    if (mWindow != nullptr) {
        mBaseSize = Vec3(width, height, 0.0);
        mSize = mBaseSize;
        mRenderer.reset(createRenderer());
    }
    return mWindow != nullptr;
}

SDL_Renderer* UWindow::createRenderer()
{
    return SDL_CreateRenderer(mWindow.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

SDL_Renderer* UWindow::getRenderer() const
{
    return mRenderer.get();
}

bool UWindow::setIcon(const std::string& path)
{
    if (mRenderer == nullptr) {
        printf("Attempted to in set window icon without properly initializing the UWindow object!\n");
        return false;
    }
    mIconSurface.reset(PictureDecoder::load(path));
    if (mIconSurface != nullptr) {
        SDL_SetWindowIcon(mWindow.get(), mIconSurface.get());
        return true;
    }
    printf("unable to load image %s! SDL_image Error: %s\n", path.c_str(), SDL_GetError());
    return false;
}

Vec3 UWindow::getSize() const
{
    return mFullscreen ? mBaseSize : mSize;
}

double UWindow::getScale() const
{
    return mFullscreen ? 1.0 : mScale;
}

void UWindow::setScale(double scale)
{
    mScale = scale;
    // Worked out from the base, not from the last mSize, so scales do not pile up: a base width of
    // 1001 at 0.5 gives 500.5, which the window gets as 500, and 1.0 afterwards gives 1001 again.
    mSize.x = mBaseSize.x * scale;
    mSize.y = mBaseSize.y * scale;
    if (!mFullscreen) SDL_SetWindowSize(mWindow.get(), static_cast<int>(mSize.x), static_cast<int>(mSize.y));
}

void UWindow::center()
{
    if (!mFullscreen) SDL_SetWindowPosition(mWindow.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool UWindow::setFullscreen(bool on)
{
    if (mWindow == nullptr) return false;
    if (on == mFullscreen) return true;
    if (SDL_SetWindowFullscreen(mWindow.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        printf("Could not switch fullscreen! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    // Set only once SDL has agreed, and before the calls below: setScale and center leave the
    // window alone while this is true.
    mFullscreen = on;
    if (on) {
        // The renderer scales the large layout to fit, keeps its proportions and centres it between bars.
        if (mRenderer != nullptr) {
            SDL_RenderSetLogicalSize(mRenderer.get(), static_cast<int>(mBaseSize.x), static_cast<int>(mBaseSize.y));
        }
        return true;
    }
    if (mRenderer != nullptr) SDL_RenderSetLogicalSize(mRenderer.get(), 0, 0);
    // The size chosen before or during fullscreen, not whatever the desktop left behind.
    setScale(mScale);
    center();
    return true;
}

void UWindow::free()
{
    mIconSurface.reset();
    // The renderer belongs to the window, so it goes first.
    mRenderer.reset();
    mWindow.reset();
}
