#include "media/LaterFit.h"

#include <algorithm>
#include <cstdio>

#include "media/UTexture.h"
#include "media/UsableCores.h"

LaterFit::LaterFit(const std::vector<UTexture*>& pictures)
{
    std::vector<FitJobs::Job> jobs = FitJobs::jobsFor(pictures);
    for (FitJobs::Job& job : jobs) {
        // Waiting pixels are the picture's own: it takes them here, at its turn to be uploaded.
        job.ordered = job.picture->orderRefit(job.order);
        job.done = !job.ordered;
    }
    mLeft = jobs.size();
    mUploaded.assign(jobs.size(), false);
    mFailures.resize(jobs.size());
    mJobs = std::make_unique<FitJobs>(std::move(jobs), true);
    if (mLeft == 0) return;
    // Every core but the one the frames go on, and at least one helper: the renderer's thread only uploads.
    const int wanted = std::max(1, UsableCores::count() - 1);
    for (int i = 0; i < wanted; ++i) {
        SDL_Thread* helper = SDL_CreateThread(work, "fit later", mJobs.get());
        if (helper == nullptr) break;
        mHelpers.push_back(helper);
    }
}

LaterFit::~LaterFit()
{
    mJobs->stop();
    for (SDL_Thread* helper : mHelpers) SDL_WaitThread(helper, nullptr);
    printFailures(true);
}

bool LaterFit::uploadReady()
{
    size_t bytes = 0;
    FitJobs::Job job;
    for (size_t i = 0; i < mJobs->size() && bytes < mJobs->budget(); ++i) {
        if (mUploaded[i] || !mJobs->take(i, false, job)) continue;
        mUploaded[i] = true;
        --mLeft;
        bytes += job.bytes;
        if (!job.ordered) {
            // Its turn: taken from the picture's waiting pixels, or fitted here if it was drawn meanwhile.
            bool shrunk = false;
            if (job.picture->needsRefit()) {
                SurfacePtr pixels = job.picture->refitted(shrunk);
                job.picture->uploadFitted(std::move(pixels), shrunk, mFailures[i]);
            }
        } else {
            job.picture->uploadOrdered(job.order, std::move(job.pixels), job.shrunk, mFailures[i]);
            mJobs->release(job);
        }
    }
    // Without a helper thread (none could start), this one does the work, a job a pass, uploaded at the next.
    if (mHelpers.empty()) mJobs->workOne(false);
    printFailures(false);
    return mLeft == 0;
}

void LaterFit::printFailures(bool all)
{
    for (; mPrinted < mFailures.size() && (all || mUploaded[mPrinted]); ++mPrinted)
        if (!mFailures[mPrinted].empty()) printf("%s", mFailures[mPrinted].c_str());
}

int SDLCALL LaterFit::work(void* jobs)
{
    // The frames come first: on a machine with few cores the fit only takes the time they leave.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    while (static_cast<FitJobs*>(jobs)->workOne()) {}
    return 0;
}
