#include "media/PictureFitter.h"

#include <SDL.h>

#include <algorithm>

#include "media/FitJobs.h"
#include "media/UTexture.h"
#include "media/UsableCores.h"

void PictureFitter::fitAll(const std::vector<UTexture*>& pictures)
{
    std::vector<FitJobs::Job> jobs = FitJobs::jobsFor(pictures);
    if (jobs.empty()) return;

    FitJobs board(std::move(jobs), false);
    // SDL threads, so SDL frees what it keeps for each (the text of a failed decode) when it ends; one for
    // every other core. Without one, this thread does them all.
    std::vector<SDL_Thread*> helpers;
    const size_t wanted = std::min(board.size(), static_cast<size_t>(UsableCores::count())) - 1;
    for (size_t i = 0; i < wanted; ++i) {
        SDL_Thread* helper = SDL_CreateThread(workAll, "fit pictures", &board);
        if (helper == nullptr) break;
        helpers.push_back(helper);
    }
    // Uploading after each job, in the order given, keeps few full-size pictures waiting at once.
    size_t uploaded = 0;
    FitJobs::Job job;
    const auto uploadFinished = [&](bool wait) {
        for (; uploaded < board.size() && board.take(uploaded, wait, job); ++uploaded)
            job.picture->uploadFitted(std::move(job.pixels), job.shrunk);
    };
    while (board.workOne()) uploadFinished(false);
    uploadFinished(true);
    for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
}

void PictureFitter::dropWaiting(const std::vector<UTexture*>& pictures)
{
    for (UTexture* picture : pictures)
        if (picture != nullptr) picture->dropWaitingPixels();
}

int SDLCALL PictureFitter::workAll(void* board)
{
    while (static_cast<FitJobs*>(board)->workOne()) {}
    return 0;
}
