/*
 * Opens a window with an accelerated, vsynced renderer and runs a frame loop of events, drawing,
 * presenting and sleeping. The loop needs an open that succeeded, and the destructor undoes
 * whatever part of it did.
 */
#include "FloorWindow.h"

#include <cstdio>

namespace {

// The game's frame loop sleeps out the rest of this many milliseconds.
const Uint32 FRAME_MS = 16;

} // namespace

// Goes in reverse order of creation. Textures made with this renderer must be released by their
// owners beforehand.
FloorWindow::~FloorWindow()
{
    if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    if (mStarted) SDL_Quit();
}

// Each step runs only if the one before it worked, so SDL_GetError still describes the step that
// failed.
bool FloorWindow::open(const char* name, const char* title, int width, int height)
{
    mStarted = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (mStarted) {
        mWindow =
            SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    }
    if (mWindow != nullptr) {
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (mRenderer == nullptr) printf("%s: %s\n", name, SDL_GetError());
    return mRenderer != nullptr;
}

void FloorWindow::run(const std::function<void(const SDL_Event&)>& onEvent, const std::function<void()>& draw)
{
    bool quit = false;
    while (!quit) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            // The frame is finished after a quit event: remaining events are delivered, and one
            // last draw and present follow.
            if (e.type == SDL_QUIT) quit = true;
            onEvent(e);
        }
        draw();
        SDL_RenderPresent(mRenderer);
        const Uint32 spent = SDL_GetTicks() - frameStart;
        // A frame that took 5 ms sleeps 11; one of 16 ms or more skips the sleep, where the
        // unsigned subtraction would wrap.
        if (spent < FRAME_MS) SDL_Delay(FRAME_MS - spent);
    }
}
