#pragma once
// Opens the game's fonts on a thread while loading takes the pictures and the sounds, with the glyphs of the
// lines loading renders made, so loading takes them ready. Every message is still printed where a font is asked
// for.
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "media/SdlPtr.h"

class FontsAhead {
public:
    struct FontFile {
        std::string path;
        int points = 0;
        // Lines loading renders in it: making their glyphs is most of what a font's first lines cost, and a
        // font keeps the glyphs it made.
        std::vector<std::string> lines;
    };

    // Holds a reference to the font library of its own while it lives, so it may be made whether or not the
    // game has started the library yet; without the library or a thread every font is opened where it is
    // asked for.
    explicit FontsAhead(std::vector<FontFile> fonts);
    // Waits for the thread, closes whatever was never asked for and lets its reference go.
    ~FontsAhead();

    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // What TTF_OpenFont(path, points) gives, SDL's error text included; the caller owns the font.
    static TTF_Font* open(const std::string& path, int points);

private:
    struct Opened {
        FontFile file;
        FontPtr font;
        std::string error; // SDL's, when the font is null
        bool done = false;
        bool taken = false;
    };

    static int SDLCALL runThread(void* ahead);
    void openAll();
    // The font once the thread is done with it, marked taken; null when it was not asked for, once the thread
    // is done with every font.
    Opened* claim(const std::string& path, int points);

    std::vector<Opened> mFonts;
    std::mutex mMutex;
    std::condition_variable mProgress;
    bool mAllDone = false;
    bool mLibrary = false;
    // An SDL thread, so SDL frees what it keeps for it (the text of a failure) when it ends.
    SDL_Thread* mThread = nullptr;
};
