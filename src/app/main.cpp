// The process: start the libraries, open the window, drive the game frame by frame, shut down.
#include <SDL.h>

#include <cstdio>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Clock.h"
#include "Console.h"
#include "FrameDrawing.h"
#include "FrameTiming.h"
#include "MediaStart.h"
#include "PictureDecoder.h"
#include "RedrawGate.h"
#include "SessionRecorder.h"
#include "UGame.h"
#include "UWindow.h"

std::string gTitle = "Kelvara";
UWindow gWindow;
SDL_Renderer* gRenderer = nullptr;

namespace {

bool init()
{
    MediaStart start;
    start.window = &gWindow;
    start.title = gTitle;
    start.gamepads = true;
    start.report = true;
    const bool started = startMedia(start);
    gRenderer = gWindow.getRenderer();
    return started;
}

void close()
{
    printf("Cleaning up...");
    stopMedia(&gWindow);
    gRenderer = nullptr;
    printf(" done.\n");
}

void runFrameLoop(UGame& game, SessionRecorder& recorder)
{
    bool quit = false;
    Uint32 lastUpdate = clockTicks();
    double dt = 0.0;
    SDL_Event e;
    RedrawGate redraw;
    while (!quit) {
        const Uint32 frameStart = clockTicks();

        recorder.beginEvents(frameStart);
        while (SDL_PollEvent(&e) != 0) {
            recorder.noteEvent(e);
            redraw.noteEvent(e);
            if (game.handleEvent(e)) quit = true;
        }
        recorder.endEvents();

        const Uint32 now = clockTicks();
        recorder.beginUpdate(now, lastUpdate);
        dt = elapsedSeconds(now, lastUpdate);
        game.update(dt);
        lastUpdate = now;

        // A still screen keeps the picture it presented last; redrawing it would only burn the CPU.
        const int screen = game.getState();
        const bool drawn = redraw.shouldDraw(game.isScreenMoving(), screen);
        if (drawn) {
            drawFrame(gRenderer, game);
            SDL_RenderPresent(gRenderer);
            redraw.drawn(screen);
        }
        recorder.endFrame(drawn, game);

        const Uint32 delay = frameDelay(frameStart, clockTicks());
        if (delay > 0) SDL_Delay(delay);
    }
}

void runGame()
{
    SessionRecorder recorder;
    // The constructor gives every member its starting value; nothing is left for the braces to zero.
    UGame game{};
    recorder.beginLoad();
    const bool loaded = game.load(gRenderer, &gWindow);
    recorder.endLoad(loaded);
    if (!loaded) {
        printf("Failed to initialize UGame!\n");
        return;
    }
#ifdef __GLIBC__
    // Loading left the pictures' decoding buffers free in the heap; the system gets them back before the
    // game draws, so the run's composed backdrop fits in the memory loading needed anyway.
    malloc_trim(0);
#endif
    runFrameLoop(game, recorder);
    game.close();
    recorder.finish();
}

} // namespace

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    hideConsoleWindow();
    // The window's class (X11) and app id (Wayland) name the desktop entry; a player's own setting wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", KELVARA_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", KELVARA_APP_ID, 0);

    {
        // Started first: creating the renderer takes a good part of the start-up, and decoding runs beside it.
        const PictureDecoder decoder("assets");
        if (!init()) {
            printf("Failed to initialize!\n");
        } else {
            runGame();
        }
    }
    close();
    return 0;
}
