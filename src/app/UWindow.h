#pragma once
// The one window with its renderer and icon, and the scale between it and the design canvas.
#include <SDL.h>

#include <string>

#include "Vec3.h"

class UWindow {
public:
    UWindow();

    UWindow(const UWindow&) = delete;
    UWindow& operator=(const UWindow&) = delete;

    // True when the window exists, even if its renderer could not be made.
    bool init(const std::string& title, double width, double height);
    SDL_Renderer* createRenderer();
    SDL_Renderer* getRenderer() const;
    bool setIcon(const std::string& path);

    Vec3 getSize() const;
    double getScale() const;
    void setScale(double scale);
    void center();

    // Safe to call twice, or on a window never created.
    void free();

private:
    SDL_Window* mWindow;
    SDL_Renderer* mRenderer;
    SDL_Surface* mIconSurface;
    double mScale;
    Vec3 mBaseSize;
    Vec3 mSize;
};
