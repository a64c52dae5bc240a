#pragma once
// Decodes the game's pictures on every core while the window and the renderer start, so loading waits for
// uploads rather than for decoding. Every message is still printed where the picture is asked for.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "media/SdlPtr.h"

class PictureDecoder {
public:
    // Starts decoding every .png file in the folder, by name; while the object lives, load() serves them.
    explicit PictureDecoder(const std::string& folder);
    // Waits for the threads and frees whatever was never asked for.
    ~PictureDecoder();

    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // What IMG_Load(path) gives, SDL's error text included, taken from the decoder when one has it; the
    // caller owns the surface.
    static SDL_Surface* load(const std::string& path);

private:
    enum class Stage { Waiting, Decoding, Decoded };
    struct Picture {
        std::string path;
        SurfacePtr surface; // until taken
        std::string error;
        Stage stage = Stage::Waiting;
        bool taken = false;
    };

    // One thread's share: the next waiting picture, the largest first, until none is left.
    void decodeAll();
    static int SDLCALL runThread(void* decoder);
    // The next picture nobody has begun, marked as begun; null when none is left. Called under the lock.
    Picture* claimNext();
    // Decodes the claimed picture with the lock let go meanwhile, and tells the waiting threads.
    void decode(Picture& picture, std::unique_lock<std::mutex>& lock);
    // True when the path is one of ours; then surface is the picture or null with SDL's error set.
    bool take(const std::string& path, SDL_Surface*& surface);

    std::vector<Picture> mPictures;
    std::mutex mMutex;
    std::condition_variable mDecoded;
    bool mStopping = false;
    // SDL threads, so SDL frees what it keeps for each (the text of a failed decode) when it ends.
    std::vector<SDL_Thread*> mThreads;
};
