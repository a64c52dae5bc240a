#pragma once
// Fits the pictures loading left unfitted while the first screen shows: helper threads decode and shrink
// them and the renderer's thread only uploads, a little each frame, so the menu answers meanwhile.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "media/FitJobs.h"

class UTexture;

class LaterFit {
public:
    // Starts fitting every picture whose window scale changed since its last upload. A picture drawn before
    // its turn is fitted where it is drawn, as ever, and its later fit let go; lines of text are fitted here.
    explicit LaterFit(const std::vector<UTexture*>& pictures);
    // Stops starting pictures, waits for those under way, and keeps nothing of those not uploaded.
    ~LaterFit();

    LaterFit(const LaterFit&) = delete;
    LaterFit& operator=(const LaterFit&) = delete;

    // Uploads the pictures fitted so far, about one full-window picture's worth, on the renderer's thread;
    // true once every one is. A failed upload's message comes in the order the pictures were given.
    bool uploadReady();

private:
    // A helper thread: does jobs until none is left.
    static int SDLCALL work(void* jobs);
    void printFailures(bool all);

    std::unique_ptr<FitJobs> mJobs;
    std::vector<bool> mUploaded;
    std::vector<std::string> mFailures;
    size_t mPrinted = 0; // the failures printed: every job before this one is uploaded
    size_t mLeft = 0;
    std::vector<SDL_Thread*> mHelpers;
};
