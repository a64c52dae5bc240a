#pragma once
// Decodes the game's pictures on a second core while the window and the renderer start, so loading waits
// for uploads rather than for decoding. Every message is still printed where the picture is asked for.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SdlPtr.h"

class PictureDecoder {
public:
    // Starts decoding every .png file in the folder, by name; while the object lives, load() serves them.
    explicit PictureDecoder(const std::string& folder);
    // Waits for the thread; whatever was never asked for goes with it.
    ~PictureDecoder();

    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // What IMG_Load(path) gives, SDL's error text included, taken from the decoder when one has it; the
    // caller owns the surface.
    static SDL_Surface* load(const std::string& path);

private:
    struct Picture {
        std::string path;
        SurfacePtr surface; // until taken
        std::string error;
        bool decoded = false;
        bool taken = false;
    };

    void decodeAll();
    // True when the path is one of ours; then surface is the picture or null with SDL's error set.
    bool take(const std::string& path, SDL_Surface*& surface);

    std::vector<Picture> mPictures;
    std::mutex mMutex;
    std::condition_variable mDecoded;
    bool mStopping = false;
    std::thread mThread;
};
