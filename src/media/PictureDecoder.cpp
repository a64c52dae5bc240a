#include "media/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "media/ColourKey.h"
#include "media/RowSpans.h"
#include "media/UsableCores.h"

namespace {

PictureDecoder* gActive = nullptr;

// The largest files first, so the threads finish together rather than one decoding a full-window picture
// after the others are done.
std::vector<std::string> pictureFiles(const std::string& folder)
{
    std::vector<std::pair<std::uintmax_t, std::string>> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".png") continue;
        std::error_code sizeError;
        const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
        files.emplace_back(sizeError ? 0 : size, folder + "/" + file.filename().string());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> paths;
    for (auto& file : files) paths.push_back(std::move(file.second));
    return paths;
}

// The shrink a texture of this shape makes for the window, worked out as the texture works out its drawn
// size; it takes the pixels only when its own comes out equal. False for cells the texture would refuse.
bool fitOf(const PictureDecoder::Shape& shape, int w, int h, double windowScale, PictureScaler::Fit& fit)
{
    if (shape.cellWidth > 0 && shape.cellHeight > 0) {
        if (shape.cellWidth > w || shape.cellHeight > h) return false;
        fit = PictureScaler::Fit{{shape.cellWidth, shape.cellHeight, w / shape.cellWidth, h / shape.cellHeight},
                                 static_cast<int>(shape.cellWidth * shape.scale * windowScale),
                                 static_cast<int>(shape.cellHeight * shape.scale * windowScale)};
    } else {
        fit = PictureScaler::Fit{{w, h, 1, 1},
                                 static_cast<int>(static_cast<int>(w * shape.scale) * windowScale),
                                 static_cast<int>(static_cast<int>(h * shape.scale) * windowScale)};
    }
    return fit.cellWidth > 0 && fit.cellHeight > 0;
}

} // namespace

PictureDecoder::PictureDecoder(const std::string& folder) : PictureDecoder(folder, Expected()) {}

PictureDecoder::PictureDecoder(const std::string& folder, Expected expected) : mExpected(std::move(expected))
{
    for (const std::string& path : pictureFiles(folder)) {
        Picture picture;
        picture.path = path;
        const std::string name = path.substr(folder.size() + 1);
        for (const Shape& shape : mExpected.shapes)
            if (shape.file == name) picture.shape = &shape;
        mPictures.push_back(std::move(picture));
    }
    // Set up here, on the main thread, so the decoding thread never starts SDL_image's PNG support itself.
    IMG_Init(IMG_INIT_PNG);
    // SDL detects the processor's features the first time it is asked, without a lock. A decoding thread's
    // first blit could leave them half-detected while the main thread loads the sounds; the mixer then saw no
    // SSE2, found no sample converter, and every sound failed to load. So they are detected here, first.
    static_cast<void>(SDL_HasSSE2());
    gActive = this;
    // One thread a core but the one the main thread creates the renderer on; after that, the main thread
    // decodes too whenever it would otherwise wait for a picture.
    const size_t threads = std::min(mPictures.size(), static_cast<size_t>(std::max(UsableCores::count() - 1, 1)));
    for (size_t i = 0; i < threads; ++i) {
        SDL_Thread* thread = SDL_CreateThread(runThread, "decode pictures", this);
        // Without a thread the pictures are decoded where they are asked for.
        if (thread == nullptr) break;
        mThreads.push_back(thread);
    }
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    for (SDL_Thread* thread : mThreads) SDL_WaitThread(thread, nullptr);
    gActive = nullptr;
}

PictureDecoder::Picture* PictureDecoder::claimNext()
{
    if (mStopping) return nullptr;
    auto next =
        std::find_if(mPictures.begin(), mPictures.end(), [](const Picture& p) { return p.stage == Stage::Waiting; });
    if (next == mPictures.end()) return nullptr;
    next->stage = Stage::Decoding;
    return &*next;
}

PictureDecoder::Prepared PictureDecoder::prepare(const std::string& path, const Shape* shape) const
{
    Prepared picture;
    picture.pixels.reset(IMG_Load(path.c_str()));
    SDL_Surface* pixels = picture.pixels.get();
    if (pixels == nullptr) return picture;
    Uint32 fileKey = 0;
    const bool fileKeyed = SDL_GetColorKey(pixels, &fileKey) == 0;
    ColourKey::set(pixels);
    picture.width = pixels->w;
    picture.height = pixels->h;
    picture.opaqueFromRow = RowSpans::opaqueFromRow(pixels);
    const double windowScale = mExpected.windowScale;
    PictureScaler::Fit fit;
    if (windowScale == 1.0) {
        // At scale 1 every picture is uploaded as it is, whatever its shape.
        ColourKey::intoAlpha(pixels);
        picture.windowScale = 1.0;
    } else if (windowScale > 0.0 && shape != nullptr && fitOf(*shape, pixels->w, pixels->h, windowScale, fit)) {
        SurfacePtr shrunk(PictureScaler::scale(pixels, true, fit));
        // Without memory for it the picture waits whole, as it would without an expected window.
        if (shrunk != nullptr) {
            picture.pixels = std::move(shrunk);
            picture.windowScale = windowScale;
            picture.fit = fit;
        }
    }
    // Pixels left as decoded keep the file's own key, so they are what IMG_Load gives.
    if (picture.windowScale == 0.0) SDL_SetColorKey(picture.pixels.get(), fileKeyed ? SDL_TRUE : SDL_FALSE, fileKey);
    return picture;
}

void PictureDecoder::decode(Picture& picture, std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    Prepared prepared = prepare(picture.path, picture.shape);
    // SDL keeps its error text per thread: it is carried over to the thread that asks for the picture.
    const std::string error = prepared.pixels == nullptr ? SDL_GetError() : "";
    lock.lock();
    picture.prepared = std::move(prepared);
    picture.error = error;
    picture.stage = Stage::Decoded;
    mDecoded.notify_all();
}

int SDLCALL PictureDecoder::runThread(void* decoder)
{
    static_cast<PictureDecoder*>(decoder)->decodeAll();
    return 0;
}

void PictureDecoder::decodeAll()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (Picture* picture = claimNext()) decode(*picture, lock);
}

bool PictureDecoder::take(const std::string& path, Prepared& picture)
{
    std::unique_lock<std::mutex> lock(mMutex);
    auto found =
        std::find_if(mPictures.begin(), mPictures.end(), [&](const Picture& p) { return p.path == path && !p.taken; });
    if (found == mPictures.end()) return false;
    found->taken = true;
    if (found->stage == Stage::Waiting) {
        // Nobody has begun it: decoding it here is sooner than waiting for a thread to get to it.
        found->stage = Stage::Decoded;
        const Shape* shape = found->shape;
        lock.unlock();
        picture = prepare(path, shape);
        return true;
    }
    // While another thread decodes it, this one decodes whatever nobody has begun.
    while (found->stage != Stage::Decoded) {
        if (Picture* other = claimNext()) {
            decode(*other, lock);
        } else {
            mDecoded.wait(lock, [&] { return found->stage == Stage::Decoded; });
        }
    }
    // A failure without a word of why is tried again where it is asked for.
    if (found->prepared.pixels == nullptr && found->error.empty()) return false;
    picture = std::move(found->prepared);
    if (picture.pixels == nullptr) SDL_SetError("%s", found->error.c_str());
    return true;
}

SDL_Surface* PictureDecoder::load(const std::string& path)
{
    Prepared picture;
    if (gActive != nullptr && gActive->take(path, picture)) {
        // Pixels made for a texture are not what the file holds: a caller of this wants the file's.
        if (picture.pixels == nullptr || picture.windowScale == 0.0) return picture.pixels.release();
    }
    return IMG_Load(path.c_str());
}

PictureDecoder::Prepared PictureDecoder::take(const std::string& path)
{
    Prepared picture;
    if (gActive == nullptr || !gActive->take(path, picture)) picture.pixels.reset(IMG_Load(path.c_str()));
    SDL_Surface* pixels = picture.pixels.get();
    if (pixels == nullptr || picture.windowScale != 0.0) return picture;
    ColourKey::set(pixels);
    // Measured where it was decoded, unless that was here.
    if (picture.width == 0) {
        picture.width = pixels->w;
        picture.height = pixels->h;
        picture.opaqueFromRow = RowSpans::opaqueFromRow(pixels);
    }
    return picture;
}
