#include "media/FontsAhead.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace {

FontsAhead* gActive = nullptr;

} // namespace

FontsAhead::FontsAhead(std::vector<FontFile> fonts)
{
    for (FontFile& file : fonts) mFonts.push_back({std::move(file), FontPtr(), "", false, false});
    gActive = this;
    // Counted: the game's own start of the library later only adds to the count, and its own failure there
    // is printed as ever. Taken here, on this thread, so the two never start it at once.
    mLibrary = TTF_Init() == 0;
    if (!mLibrary) return;
    // Without a thread each font is opened where it is asked for.
    mThread = SDL_CreateThread(runThread, "open fonts", this);
}

FontsAhead::~FontsAhead()
{
    if (mThread != nullptr) SDL_WaitThread(mThread, nullptr);
    gActive = nullptr;
    mFonts.clear();
    if (mLibrary) TTF_Quit();
}

int SDLCALL FontsAhead::runThread(void* ahead)
{
    static_cast<FontsAhead*>(ahead)->openAll();
    return 0;
}

void FontsAhead::openAll()
{
    // The main thread touches a font only once it is done, and opens one itself only once all are: separate
    // fonts may be used on separate threads, but opening them must not overlap.
    for (Opened& opened : mFonts) {
        opened.font.reset(TTF_OpenFont(opened.file.path.c_str(), opened.file.points));
        if (opened.font == nullptr) {
            opened.error = SDL_GetError();
        } else {
            std::string glyphs;
            for (const std::string& line : opened.file.lines) glyphs += line;
            if (!glyphs.empty())
                SurfacePtr(TTF_RenderText_Blended(opened.font.get(), glyphs.c_str(), SDL_Color{0, 0, 0, 255}));
        }
        std::lock_guard<std::mutex> lock(mMutex);
        opened.done = true;
        mProgress.notify_all();
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mAllDone = true;
    mProgress.notify_all();
}

FontsAhead::Opened* FontsAhead::claim(const std::string& path, int points)
{
    if (mThread == nullptr) return nullptr;
    std::unique_lock<std::mutex> lock(mMutex);
    auto found = std::find_if(mFonts.begin(), mFonts.end(), [&](const Opened& opened) {
        return opened.file.path == path && opened.file.points == points && !opened.taken;
    });
    if (found == mFonts.end()) {
        mProgress.wait(lock, [&] { return mAllDone; });
        return nullptr;
    }
    mProgress.wait(lock, [&] { return found->done; });
    found->taken = true;
    return &*found;
}

TTF_Font* FontsAhead::open(const std::string& path, int points)
{
    Opened* opened = gActive != nullptr ? gActive->claim(path, points) : nullptr;
    if (opened == nullptr) return TTF_OpenFont(path.c_str(), points);
    // SDL keeps its error text per thread: the failure reads here as it did on the other thread.
    if (opened->font == nullptr) SDL_SetError("%s", opened->error.c_str());
    return opened->font.release();
}
