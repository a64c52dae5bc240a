#pragma once
// Decodes the game's pictures on every core while the window and the renderer start, so loading waits for
// uploads rather than for decoding. Every message is still printed where the picture is asked for.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "media/PictureScaler.h"
#include "media/SdlPtr.h"

class PictureDecoder {
public:
    // How loading draws a picture: its own scale, and the cells of a sheet (0: the whole picture is one).
    struct Shape {
        std::string file; // by name, in the folder
        double scale = 1.0;
        int cellWidth = 0;
        int cellHeight = 0;
    };
    // The window the pictures will first be fitted to, as far as it can be known before the game starts:
    // each decoding thread then fits a picture right after decoding it and lets the full-size pixels go.
    struct Expected {
        // 0 when it is not known: the pictures are only decoded.
        double windowScale = 0.0;
        // A picture without a shape here is only decoded, and fitted where its texture learns its shape.
        std::vector<Shape> shapes;
    };

    // A picture as loading takes it: decoded, its colour key set, and perhaps fitted already.
    struct Prepared {
        SurfacePtr pixels; // null, with SDL's error set, when the file cannot be decoded
        int width = 0;     // of the file's picture
        int height = 0;
        int opaqueFromRow = 0; // of the file's picture, keyed
        // What was done for the window: nothing (0), its key made transparent pixels at scale 1 (1), or
        // shrunk for another scale into `fit`.
        double windowScale = 0.0;
        PictureScaler::Fit fit;
    };

    // Starts decoding every .png file in the folder, by name; while the object lives, load() and take() serve
    // them.
    explicit PictureDecoder(const std::string& folder);
    PictureDecoder(const std::string& folder, Expected expected);
    // Waits for the threads and frees whatever was never asked for.
    ~PictureDecoder();

    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // What IMG_Load(path) gives, SDL's error text included, taken from the decoder when one has it; the
    // caller owns the surface.
    static SDL_Surface* load(const std::string& path);
    // The picture for a texture: what the decoder made of it for the expected window, or else decoded here.
    static Prepared take(const std::string& path);

private:
    enum class Stage { Waiting, Decoding, Decoded };
    struct Picture {
        std::string path;
        const Shape* shape = nullptr; // of the expected ones
        Prepared prepared; // until taken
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
    // Decodes and fits one picture for the expected window, touching nothing shared.
    Prepared prepare(const std::string& path, const Shape* shape) const;
    // True when the path is one of ours; then the picture is what the decoder made of it, or null pixels
    // with SDL's error set.
    bool take(const std::string& path, Prepared& picture);

    std::vector<Picture> mPictures;
    Expected mExpected;
    std::mutex mMutex;
    std::condition_variable mDecoded;
    bool mStopping = false;
    // SDL threads, so SDL frees what it keeps for each (the text of a failed decode) when it ends.
    std::vector<SDL_Thread*> mThreads;
};
