#include "media/PictureFitter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "media/UTexture.h"
#include "media/UsableCores.h"

namespace {

PictureFitter* gGathering = nullptr;
// The fitter that leaves pictures to be fitted where they are drawn; it takes precedence over gGathering.
PictureFitter* gDeferring = nullptr;

} // namespace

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

PictureFitter::PictureFitter(Scope scope) : mScope(scope), mOuter(scope == Scope::Later ? gDeferring : gGathering)
{
    (scope == Scope::Later ? gDeferring : gGathering) = this;
}

PictureFitter::~PictureFitter()
{
    fitAll();
    if (mScope == Scope::Now) gGathering = mOuter;
}

bool PictureFitter::gather(UTexture* picture)
{
    PictureFitter* fitter = gDeferring != nullptr ? gDeferring : gGathering;
    if (fitter == nullptr || picture == nullptr) return false;
    if (std::find(fitter->mPictures.begin(), fitter->mPictures.end(), picture) == fitter->mPictures.end()) {
        fitter->mPictures.push_back(picture);
    }
    return true;
}

void PictureFitter::fitAll()
{
    // From here on, pictures are fitted as they change scale again.
    if (mScope == Scope::Later && gDeferring == this) gDeferring = mOuter;

    std::vector<Job> jobs;
    for (UTexture* picture : mPictures) {
        // Lines of text are rendered with the font, which only this thread may use: they are fitted here.
        if (picture->needsRefit()) {
            Job job;
            job.picture = picture;
            jobs.push_back(std::move(job));
        } else {
            picture->uploadForWindowScale();
        }
    }
    mPictures.clear();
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
