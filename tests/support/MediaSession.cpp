/*
 * Brings the media libraries up on construction; teardown closes audio first, only if it opened.
 */
#include "MediaSession.h"

#include <SDL_mixer.h>

#include "app/MediaStart.h"

MediaSession::MediaSession() : mAudioOpen(false)
{
    startMedia(MediaStart());
    mAudioOpen = mediaAudioOpen();
}

MediaSession::~MediaSession()
{
    if (mAudioOpen) Mix_CloseAudio();
    stopMedia(nullptr);
}
