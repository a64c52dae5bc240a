#include "media/PictureFitter.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "media/UTexture.h"
#include "media/UsableCores.h"

// One picture to decode and fit, and what came out.
struct PictureFitter::Job {
    UTexture* picture = nullptr;
    SurfacePtr pixels;
    bool shrunk = false;
    bool done = false;
};

// The jobs shared by the threads. Each takes the next one not yet started, largest first, and starts it only
// while the pictures being fitted hold no more than the largest one alone: two full-size pictures are never
// decoded at once, and the small ones still go side by side.
class PictureFitter::JobBoard {
public:
    explicit JobBoard(std::vector<Job>& jobs) : mJobs(jobs)
    {
        for (size_t i = 0; i < mJobs.size(); ++i) {
            mOrder.push_back(i);
            mBudget = std::max(mBudget, mJobs[i].picture->sourceBytes());
        }
        std::stable_sort(mOrder.begin(), mOrder.end(), [&](size_t a, size_t b) {
            return mJobs[a].picture->sourceBytes() > mJobs[b].picture->sourceBytes();
        });
    }

    // Does the next job not yet started; false when none is left.
    bool workOne()
    {
        size_t i = 0;
        size_t bytes = 0;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            if (mNext >= mOrder.size()) return false;
            const size_t turn = mNext++;
            i = mOrder[turn];
            bytes = mJobs[i].picture->sourceBytes();
            // In turn, or a thread finishing small jobs one after another would keep a large one waiting.
            mFreed.wait(lock, [&] { return mStarted == turn && (mHeld == 0 || mHeld + bytes <= mBudget); });
            ++mStarted;
            mHeld += bytes;
            mFreed.notify_all();
        }
        bool shrunk = false;
        SurfacePtr pixels = mJobs[i].picture->refitted(shrunk);
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld -= bytes;
        mJobs[i].pixels = std::move(pixels);
        mJobs[i].shrunk = shrunk;
        mJobs[i].done = true;
        mFreed.notify_all();
        mDone.notify_all();
        return true;
    }

    // Uploads, in the order gathered, every job finished from `from` on; with wait, waits for each. Returns
    // the first job not uploaded.
    size_t uploadFinished(size_t from, bool wait)
    {
        for (; from < mJobs.size(); ++from) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mMutex);
                if (wait) mDone.wait(lock, [&] { return mJobs[from].done; });
                if (!mJobs[from].done) break;
                job = std::move(mJobs[from]);
            }
            job.picture->uploadFitted(std::move(job.pixels), job.shrunk);
        }
        return from;
    }

private:
    std::vector<Job>& mJobs;
    std::vector<size_t> mOrder;
    size_t mNext = 0;    // the next turn to take
    size_t mStarted = 0; // the turns started
    size_t mBudget = 0;
    size_t mHeld = 0; // bytes of the pictures being decoded and fitted now
    std::mutex mMutex;
    std::condition_variable mDone;
    std::condition_variable mFreed;
};

void PictureFitter::fitAll(const std::vector<UTexture*>& pictures)
{
    std::vector<Job> jobs;
    std::vector<UTexture*> seen;
    for (UTexture* picture : pictures) {
        if (picture == nullptr || std::find(seen.begin(), seen.end(), picture) != seen.end()) continue;
        seen.push_back(picture);
        // Lines of text are rendered with the font, which only this thread may use: they are fitted here.
        if (picture->needsRefit()) {
            Job job;
            job.picture = picture;
            jobs.push_back(std::move(job));
        } else {
            picture->uploadForWindowScale();
        }
    }
    if (jobs.empty()) return;

    JobBoard board(jobs);
    // SDL threads, so SDL frees what it keeps for each (the text of a failed decode) when it ends; one for
    // every other core. Without one, this thread does them all.
    std::vector<SDL_Thread*> helpers;
    const size_t wanted = std::min(jobs.size(), static_cast<size_t>(UsableCores::count())) - 1;
    for (size_t i = 0; i < wanted; ++i) {
        SDL_Thread* helper = SDL_CreateThread(workAll, "fit pictures", &board);
        if (helper == nullptr) break;
        helpers.push_back(helper);
    }
    // Uploading after each job keeps few full-size pictures waiting at once.
    size_t uploaded = 0;
    while (board.workOne()) uploaded = board.uploadFinished(uploaded, false);
    board.uploadFinished(uploaded, true);
    for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
}

void PictureFitter::dropWaiting(const std::vector<UTexture*>& pictures)
{
    for (UTexture* picture : pictures)
        if (picture != nullptr) picture->dropWaitingPixels();
}

int SDLCALL PictureFitter::workAll(void* board)
{
    while (static_cast<JobBoard*>(board)->workOne()) {}
    return 0;
}
