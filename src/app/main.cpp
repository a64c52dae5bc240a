// The process: start the libraries, open the window, drive the game frame by frame, shut down.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Clock.h"
#include "Console.h"
#include "Constants.h"
#include "FrameDrawing.h"
#include "FrameTiming.h"
#include "PictureDecoder.h"
#include "RedrawGate.h"
#include "UGame.h"
#include "UWindow.h"

std::string gTitle = "Kelvara";
UWindow gWindow;
SDL_Renderer* gRenderer = nullptr;

namespace {

bool init()
{
    bool success = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) {
        printf("SDL could not initialize! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    // Pads are optional: without them the keyboard and mouse play on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        printf("Game controllers could not initialize! SDL Error: %s\n", SDL_GetError());
    }
    if (!gWindow.init(gTitle, BASE_SIZE.x, BASE_SIZE.y)) {
        printf("Window could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    gRenderer = gWindow.getRenderer();
    if (gRenderer == nullptr) {
        printf("Renderer could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawColor(gRenderer, 255, 255, 255, 255);

    // From here on a failure still leaves the window up; main then skips the game and shuts down.
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        printf("SDL_image could not initialzie! SDL_image Error: %s\n", IMG_GetError());
        success = false;
    }
    if (!gWindow.setIcon("assets/snowboarder_icon.png")) {
        printf("Could not load the Window Icon!.\n");
        success = false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) < 0) {
        printf("SDL_mixer could not initialize! SDL_mixer Error: %s\n", Mix_GetError());
        success = false;
    }
    if (TTF_Init() == -1) {
        printf("SDL_ttf could not initialize! SDL_ttf Error: %s \n", TTF_GetError());
        success = false;
    }
    return success;
}

void close()
{
    printf("Cleaning up...");
    gWindow.free();
    gRenderer = nullptr;
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
    printf(" done.\n");
}

void runFrameLoop(UGame& game)
{
    bool quit = false;
    Uint32 lastUpdate = clockTicks();
    double dt = 0.0;
    SDL_Event e;
    RedrawGate redraw;
    while (!quit) {
        const Uint32 frameStart = clockTicks();

        while (SDL_PollEvent(&e) != 0) {
            redraw.noteEvent(e);
            if (game.handleEvent(e)) quit = true;
        }

        const Uint32 now = clockTicks();
        dt = elapsedSeconds(now, lastUpdate);
        game.update(dt);
        lastUpdate = now;

        // A still screen keeps the picture it presented last; redrawing it would only burn the CPU.
        const int screen = game.getState();
        if (redraw.shouldDraw(game.isScreenMoving(), screen)) {
            drawFrame(gRenderer, game);
            SDL_RenderPresent(gRenderer);
            redraw.drawn(screen);
        }

        const Uint32 delay = frameDelay(frameStart, clockTicks());
        if (delay > 0) SDL_Delay(delay);
    }
}

void runGame()
{
    // The constructor gives every member its starting value; nothing is left for the braces to zero.
    UGame game{};
    if (!game.load(gRenderer, &gWindow)) {
        printf("Failed to initialize UGame!\n");
        return;
    }
#ifdef __GLIBC__
    // Loading left the pictures' decoding buffers free in the heap; the system gets them back before the
    // game draws, so the run's composed backdrop fits in the memory loading needed anyway.
    malloc_trim(0);
#endif
    runFrameLoop(game);
    game.close();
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
