#pragma once
// One game object loaded for real on the dummy drivers, inside a throw-away asset folder, with helpers
// that feed it the events a player would produce.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "AssetDir.h"
#include "Capture.h"
#include "FakeClock.h"
#include "InputEvents.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "app/Constants.h"
#include "app/FrameDrawing.h"
#include "app/UWindow.h"
#include "game/UGame.h"

// Canvas centres of the buttons, where a click always lands on the picture.
const Vec3 PLAY_BUTTON_CENTRE(750.0, 626.75, 0.0);
const Vec3 PLAY_AGAIN_BUTTON_CENTRE(750.0, 613.125, 0.0);
const Vec3 SETTINGS_BUTTON_CENTRE(1432.5, 1035.5, 0.0);
const Vec3 SMALL_BUTTON_CENTRE(656.25, 545.0, 0.0);
const Vec3 MEDIUM_BUTTON_CENTRE(937.5, 545.0, 0.0);
const Vec3 LARGE_BUTTON_CENTRE(1218.75, 545.0, 0.0);

// Where tests start the fake clock, before loading, so the game's timer reads 0 there.
const Uint32 CLOCK_START = 100000;

// Moves the clock to the last millisecond of the current 600 ms period and then into the next one,
// spawning at both: the second call is the one that may place objects.
inline void startSpawnPeriod(FakeClock& clock, UGame& game)
{
    const Uint32 next = ((clock.now() - CLOCK_START) / 600 + 1) * 600;
    clock.set(CLOCK_START + next - 1);
    game.spawn();
    clock.set(CLOCK_START + next);
    game.spawn();
}

class GameHarness {
public:
    // The assets named in `missing` are absent; the save file is whatever the test writes before load.
    explicit GameHarness(const std::vector<std::string>& missing = {}) : assets(missing) {}

    ~GameHarness()
    {
        if (!closed) game.close();
        window.free();
    }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool load()
    {
        window.init("Kelvara", BASE_SIZE.x, BASE_SIZE.y);
        loadOutput = captureStdout([&] { loaded = game.load(window.getRenderer(), &window); });
        return loaded;
    }

    std::string close()
    {
        closed = true;
        return captureStdout([&] { game.close(); });
    }

    bool send(const SDL_Event& e) { return game.handleEvent(e); }

    // Puts the pointer on a canvas point for real, then presses the mouse button there.
    void clickAt(const Vec3& canvasPoint)
    {
        const Vec3 p = canvasToWindow(canvasPoint, window.getSize());
        SDL_WarpMouseInWindow(sdlWindow(), static_cast<int>(p.x), static_cast<int>(p.y));
        send(mouseDown());
    }

    void clickAtPixel(int x, int y)
    {
        SDL_WarpMouseInWindow(sdlWindow(), x, y);
        send(mouseDown());
    }

    SDL_Window* sdlWindow() const { return SDL_RenderGetWindow(window.getRenderer()); }

    // The real window's size in pixels, as SDL reports it.
    std::pair<int, int> pixelSize() const
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindow(), &w, &h);
        return {w, h};
    }

    // Clears like the frame loop does, draws the game and reads one pixel back.
    void renderFrame() { drawFrame(window.getRenderer(), game); }

    // One turn of the frame loop after its events: the world moves on 16 ms, and the frame is drawn unless
    // the window is hidden, when the loop draws nothing.
    void frame(bool drawn)
    {
        game.update(0.016);
        if (drawn) renderFrame();
    }

    SDL_Color pixel(int x, int y) const
    {
        Uint32 value = 0;
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(window.getRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        return SDL_Color{static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8), static_cast<Uint8>(value),
                         255};
    }

    AssetDir assets;
    MediaSession media;
    UWindow window;
    UGame game{};
    std::string loadOutput;
    bool loaded = false;
    bool closed = false;
};
