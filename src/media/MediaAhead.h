#pragma once
// Loads the sounds and opens the fonts on a thread while loading uploads the pictures, so the main thread takes
// them ready. Every message is still printed where a sound or a font is asked for.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "media/SdlPtr.h"

class MediaAhead {
public:
    struct FontFile {
        std::string path;
        int points = 0;
        // Lines loading renders in it: making their glyphs is most of what a font's first lines cost, and a
        // font keeps the glyphs it made, so they are made here beside the main thread.
        std::vector<std::string> lines;
    };
    // What loading will ask for. The mixer's device and the font library must be started already.
    struct Plan {
        std::vector<std::string> music;
        std::vector<std::string> effects;
        std::vector<FontFile> fonts;
    };

    // Starts the thread; where there is none, every sound and font is loaded where it is asked for.
    explicit MediaAhead(Plan plan);
    // Waits for the thread and frees whatever was never asked for.
    ~MediaAhead();

    MediaAhead(const MediaAhead&) = delete;
    MediaAhead& operator=(const MediaAhead&) = delete;

    // What Mix_LoadMUS(path), Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1) and TTF_OpenFont(path, points)
    // give, SDL's error text included; the caller owns the result.
    static Mix_Music* loadMusic(const std::string& path);
    static Mix_Chunk* loadEffect(const std::string& path);
    static TTF_Font* openFont(const std::string& path, int points);

private:
    template <typename Ptr>
    struct Loaded {
        std::string path;
        int points = 0;
        Ptr handle;
        std::string error; // SDL's, when the handle is null
        std::string glyphs;
        bool done = false;
        bool taken = false;
    };

    static int SDLCALL runThread(void* ahead);
    void loadAll();
    // The entry once the thread is done with it, marked taken; null when there is none, once the thread is done
    // with all of its kind.
    template <typename Ptr>
    Loaded<Ptr>* claim(std::vector<Loaded<Ptr>>& list, const std::string& path, int points, const bool& allDone);
    template <typename Ptr>
    void finished(Loaded<Ptr>& loaded);
    void markDone(bool& flag);
    template <typename Ptr>
    static typename Ptr::pointer handOver(Loaded<Ptr>* loaded);

    std::vector<Loaded<MusicPtr>> mMusic;
    std::vector<Loaded<ChunkPtr>> mEffects;
    std::vector<Loaded<FontPtr>> mFonts;
    std::mutex mMutex;
    std::condition_variable mProgress;
    // Every sound, and then every font, loaded.
    bool mSoundsDone = false;
    bool mFontsDone = false;
    // An SDL thread, so SDL frees what it keeps for it (the text of a failure) when it ends.
    SDL_Thread* mThread = nullptr;
};
