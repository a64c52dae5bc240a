#pragma once
// SDL with its image, font and mixer libraries up for one test, on the dummy drivers, and down again after.
class MediaSession {
public:
    MediaSession();
    ~MediaSession();

    MediaSession(const MediaSession&) = delete;
    MediaSession& operator=(const MediaSession&) = delete;

    bool audioOpen() const { return mAudioOpen; }

private:
    bool mAudioOpen;
};
