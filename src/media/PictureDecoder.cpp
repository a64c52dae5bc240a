#include "PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

PictureDecoder* gActive = nullptr;

std::vector<std::string> pictureFiles(const std::string& folder)
{
    std::vector<std::string> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() == ".png") paths.push_back(folder + "/" + file.filename().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

PictureDecoder::PictureDecoder(const std::string& folder)
{
    for (const std::string& path : pictureFiles(folder)) {
        Picture picture;
        picture.path = path;
        mPictures.push_back(std::move(picture));
    }
    // Set up here, on the main thread, so the decoding thread never starts SDL_image's PNG support itself.
    IMG_Init(IMG_INIT_PNG);
    gActive = this;
    if (!mPictures.empty()) mThread = std::thread([this] { decodeAll(); });
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    if (mThread.joinable()) mThread.join();
    gActive = nullptr;
}

void PictureDecoder::decodeAll()
{
    for (size_t i = 0; i < mPictures.size(); ++i) {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping) break;
            path = mPictures[i].path;
        }
        SurfacePtr surface(IMG_Load(path.c_str()));
        // SDL keeps its error text per thread: it is carried over to the thread that asks for the picture.
        const std::string error = surface == nullptr ? SDL_GetError() : "";
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mPictures[i].surface = std::move(surface);
            mPictures[i].error = error;
            mPictures[i].decoded = true;
        }
        mDecoded.notify_all();
    }
    // Anything left undecoded is decoded where it is asked for.
    std::lock_guard<std::mutex> lock(mMutex);
    for (Picture& picture : mPictures) picture.decoded = true;
    mDecoded.notify_all();
}

bool PictureDecoder::take(const std::string& path, SDL_Surface*& surface)
{
    std::unique_lock<std::mutex> lock(mMutex);
    auto found =
        std::find_if(mPictures.begin(), mPictures.end(), [&](const Picture& p) { return p.path == path && !p.taken; });
    if (found == mPictures.end()) return false;
    mDecoded.wait(lock, [&] { return found->decoded; });
    if (found->surface == nullptr && found->error.empty()) return false;
    found->taken = true;
    surface = found->surface.release();
    if (surface == nullptr) SDL_SetError("%s", found->error.c_str());
    return true;
}

SDL_Surface* PictureDecoder::load(const std::string& path)
{
    SDL_Surface* surface = nullptr;
    if (gActive != nullptr && gActive->take(path, surface)) return surface;
    return IMG_Load(path.c_str());
}
