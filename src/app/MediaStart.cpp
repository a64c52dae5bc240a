/*
 * Brings SDL up in stages and reports whether the whole start went well. startMedia runs SDL
 * itself, then the optional pads, then openWindow, and returns at once if SDL or the window fails;
 * startLibraries comes last and gathers its failures into one result. Failures are printed only
 * when start.report is set. stopMedia closes things down again, window first.
 */
#include "app/MediaStart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "app/Constants.h"
#include "app/UWindow.h"

namespace {

bool openWindow(const MediaStart& start)
{
    UWindow& window = *start.window;
    if (!window.init(start.title, BASE_SIZE.x, BASE_SIZE.y)) {
        if (start.report) printf("Window could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = window.getRenderer();
    if (renderer == nullptr) {
        if (start.report) printf("Renderer could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    return true;
}

// The libraries after the window, each tried whatever the one before did.
bool startLibraries(const MediaStart& start)
{
    bool success = true;
    // IMG_Init returns the flags of the loaders that are ready, so the PNG bit is tested rather
    // than a return code.
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        if (start.report) printf("SDL_image could not initialzie! SDL_image Error: %s\n", IMG_GetError());
        success = false;
    }
    if (start.window != nullptr && !start.window->setIcon("assets/snowboarder_icon.png")) {
        if (start.report) printf("Could not load the Window Icon!.\n");
        success = false;
    }
    // The buffer holds 2048 sample frames, about 46 ms at 44100 a second; a larger one would make
    // sounds start later.
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) < 0) {
        if (start.report) printf("SDL_mixer could not initialize! SDL_mixer Error: %s\n", Mix_GetError());
        success = false;
    }
    if (TTF_Init() == -1) {
        if (start.report) printf("SDL_ttf could not initialize! SDL_ttf Error: %s \n", TTF_GetError());
        success = false;
    }
    return success;
}

} // namespace

bool startMedia(const MediaStart& start)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0) {
        if (start.report) printf("SDL could not initialize! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    if (start.gamepads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        if (start.report) printf("Game controllers could not initialize! SDL Error: %s\n", SDL_GetError());
    }
    if (start.window != nullptr && !openWindow(start)) return false;
    return startLibraries(start);
}

void stopMedia(UWindow* window)
{
    if (window != nullptr) window->free();
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
}

bool mediaAudioOpen()
{
    // Mix_QuerySpec returns how many times the device has been opened, 0 for none; the null
    // pointers skip the format details.
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}
