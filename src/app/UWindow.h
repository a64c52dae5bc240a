#pragma once
// The one window with its renderer and icon, and the scale between it and the design canvas.
#include <SDL.h>

#include <string>

#include "media/SdlPtr.h"
#include "world/Vec3.h"

class UWindow {
public:
    UWindow();
    ~UWindow();

    UWindow(const UWindow&) = delete;
    UWindow& operator=(const UWindow&) = delete;

    // True when the window exists, even if its renderer could not be made.
    bool init(const std::string& title, double width, double height);
    SDL_Renderer* createRenderer();
    SDL_Renderer* getRenderer() const;
    bool setIcon(const std::string& path);

    // In fullscreen the picture is the large layout, scaled by the renderer: size and scale read as at scale 1.
    Vec3 getSize() const;
    double getScale() const;
    // In fullscreen this only chooses the size the window gets back when fullscreen ends.
    void setScale(double scale);
    void center();

    // Desktop fullscreen, with the layout scaled to fit and centred; false when SDL refuses.
    bool setFullscreen(bool on);
    bool isFullscreen() const { return mFullscreen; }

    // Safe to call twice, or on a window never created.
    void free();

private:
    // Released icon first, then the renderer, which belongs to the window, then the window.
    WindowPtr mWindow;
    RendererPtr mRenderer;
    SurfacePtr mIconSurface;
    double mScale;
    Vec3 mBaseSize;
    Vec3 mSize;
    bool mFullscreen;
};
