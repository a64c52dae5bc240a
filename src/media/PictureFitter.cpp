#include "media/PictureFitter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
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

// The jobs shared by the two threads: each takes the next one not yet started.
class PictureFitter::JobBoard {
public:
    explicit JobBoard(std::vector<Job>& jobs) : mJobs(jobs) {}

    // Does the next job not yet started; false when none is left.
    bool workOne()
    {
        const size_t i = mNext++;
        if (i >= mJobs.size()) return false;
        bool shrunk = false;
        SurfacePtr pixels = mJobs[i].picture->refitted(shrunk);
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs[i].pixels = std::move(pixels);
        mJobs[i].shrunk = shrunk;
        mJobs[i].done = true;
        mDone.notify_all();
        return true;
    }

    // Uploads, in order, every job finished from `from` on; with wait, waits for each. Returns the first
    // job not uploaded.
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
    std::atomic<size_t> mNext{0};
    std::mutex mMutex;
    std::condition_variable mDone;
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

int SDLCALL PictureFitter::workAll(void* board)
{
    while (static_cast<JobBoard*>(board)->workOne()) {}
    return 0;
}
