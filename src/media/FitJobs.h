#pragma once
// The pictures being fitted on several threads at once: which one a thread starts next, so that few full-size
// pictures are held together, and which are done, for the renderer's thread to upload.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "media/SdlPtr.h"
#include "media/UTexture.h"

class FitJobs {
public:
    struct Job {
        UTexture* picture = nullptr;
        // Fitted from the order alone, never touching the picture, while frames may draw it; otherwise by
        // the picture itself, which nothing else may use meanwhile.
        bool ordered = false;
        UTexture::FitOrder order;
        size_t bytes = 0; // of the picture decoded at full size
        SurfacePtr pixels;
        size_t pixelBytes = 0; // of what came out, counted against the budget until released
        bool shrunk = false;
        bool done = false;
    };

    // Largest first, in turn, and never more full-size pixels at once than the largest picture's. Jobs given
    // done are left to the caller.
    // With holdResults, what each job gave counts against the budget until release(): for a caller that
    // uploads on a thread doing no jobs, so a picture waiting to be uploaded is not held beside the next.
    FitJobs(std::vector<Job> jobs, bool holdResults);

    // A job for each picture from a file that needs fitting again, in the order given, missing pictures and
    // repeats left out; the others (lines of text, rendered with the font only this thread may use) are
    // fitted here and now.
    static std::vector<Job> jobsFor(const std::vector<UTexture*>& pictures);

    size_t size() const { return mJobs.size(); }
    // The bytes of the largest picture decoded.
    size_t budget() const { return mBudget; }

    // Does the next job not yet started; false when none is left or stop() was called, and without wait also
    // when the next one would have to wait for its turn or for the pixels held.
    bool workOne(bool wait = true);
    // No job is started after this; those under way still finish.
    void stop();

    // Takes job i's result once it is done (with wait, waits for it); false, taking nothing, while it is not.
    bool take(size_t i, bool wait, Job& job);
    // A taken job's pixels are gone.
    void release(const Job& job);

private:
    std::vector<Job> mJobs;
    std::vector<size_t> mOrder;
    size_t mNext = 0;    // the next turn to take
    size_t mStarted = 0; // the turns started
    size_t mBudget = 0;
    size_t mHeld = 0; // bytes of the pictures being decoded and fitted now
    bool mHoldResults;
    bool mStopped = false;
    std::mutex mMutex;
    std::condition_variable mDone;
    std::condition_variable mFreed;
};
