/*
 * Runs picture fits on whatever threads call workOne(), keeping the bytes held at once within a
 * budget. jobsFor() builds the list and the constructor sorts the unfinished jobs into turns.
 * workOne() claims a turn, waits until its bytes fit, fits the picture unlocked and marks it done.
 * take() then moves the result out, and release() gives back the bytes a held result still
 * counted. One mutex guards the counters: mFreed wakes threads waiting to start, mDone those
 * waiting for a result.
 */
#include "media/FitJobs.h"

#include <algorithm>

FitJobs::FitJobs(std::vector<Job> jobs, bool holdResults) : mJobs(std::move(jobs)), mHoldResults(holdResults)
{
    // A job done already is only an upload left to the renderer's thread.
    for (size_t i = 0; i < mJobs.size(); ++i) {
        if (!mJobs[i].done) mOrder.push_back(i);
        // Jobs already done count here too, so the budget can exceed every job in mOrder.
        mBudget = std::max(mBudget, mJobs[i].bytes);
    }
    std::stable_sort(mOrder.begin(), mOrder.end(),
                     [&](size_t a, size_t b) { return mJobs[a].bytes > mJobs[b].bytes; });
}

std::vector<FitJobs::Job> FitJobs::jobsFor(const std::vector<UTexture*>& pictures)
{
    std::vector<Job> jobs;
    std::vector<UTexture*> seen;
    for (UTexture* picture : pictures) {
        if (picture == nullptr || std::find(seen.begin(), seen.end(), picture) != seen.end()) continue;
        seen.push_back(picture);
        if (!picture->needsRefit()) {
            picture->uploadForWindowScale();
            continue;
        }
        Job job;
        job.picture = picture;
        job.bytes = picture->sourceBytes();
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool FitJobs::workOne(bool wait)
{
    size_t i = 0;
    size_t bytes = 0;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mStopped || mNext >= mOrder.size()) return false;
        const size_t turn = mNext;
        i = mOrder[turn];
        bytes = mJobs[i].bytes;
        // In turn, or a thread finishing small jobs one after another would keep a large one waiting.
        const auto mayStart = [&] { return mStarted == turn && (mHeld == 0 || mHeld + bytes <= mBudget); };
        // Checked before the turn is claimed, so a refused job stays next for a later call.
        if (!wait && !mayStart()) return false;
        ++mNext;
        mFreed.wait(lock, [&] { return mStopped || mayStart(); });
        if (mStopped) return false;
        ++mStarted;
        mHeld += bytes;
        // The following turn may fit beside this one: with a budget of 8, two jobs of 4 run
        // together.
        mFreed.notify_all();
    }
    // Used without the lock: mJobs never changes size, and take() leaves a job alone until done is
    // set.
    Job& job = mJobs[i];
    bool shrunk = false;
    SurfacePtr pixels = job.ordered ? UTexture::fittedByOrder(job.order, shrunk) : job.picture->refitted(shrunk);
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld -= bytes;
    if (mHoldResults && pixels != nullptr) {
        job.pixelBytes = static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
        mHeld += job.pixelBytes;
    }
    job.pixels = std::move(pixels);
    job.shrunk = shrunk;
    job.done = true;
    mFreed.notify_all();
    mDone.notify_all();
    return true;
}

void FitJobs::stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStopped = true;
    mFreed.notify_all();
}

bool FitJobs::take(size_t i, bool wait, Job& job)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (wait) mDone.wait(lock, [&] { return mJobs[i].done; });
    if (!mJobs[i].done) return false;
    job = std::move(mJobs[i]);
    mJobs[i].done = true;
    return true;
}

void FitJobs::release(const Job& job)
{
    // Call once per taken job, since pixelBytes is not cleared here and a second call would
    // subtract it again.
    if (job.pixelBytes == 0) return;
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld -= job.pixelBytes;
    mFreed.notify_all();
}
