#include "MediaSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

MediaSession::MediaSession() : mAudioOpen(false)
{
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    mAudioOpen = Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) == 0;
}

MediaSession::~MediaSession()
{
    if (mAudioOpen) Mix_CloseAudio();
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
}
