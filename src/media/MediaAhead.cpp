#include "media/MediaAhead.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace {

MediaAhead* gActive = nullptr;

template <typename Ptr>
void noteFailure(const Ptr& handle, std::string& error)
{
    if (handle == nullptr) error = SDL_GetError();
}

} // namespace

MediaAhead::MediaAhead(Plan plan)
{
    for (std::string& path : plan.music) mMusic.push_back({std::move(path), 0, MusicPtr(), "", "", false, false});
    for (std::string& path : plan.effects) mEffects.push_back({std::move(path), 0, ChunkPtr(), "", "", false, false});
    for (FontFile& font : plan.fonts) {
        std::string glyphs;
        for (const std::string& line : font.lines) glyphs += line;
        mFonts.push_back({std::move(font.path), font.points, FontPtr(), "", std::move(glyphs), false, false});
    }
    gActive = this;
    // SDL detects the processor's features the first time it is asked, without a lock; the sample converter
    // the mixer picks on this thread depends on them, and the main thread's blits ask meanwhile.
    static_cast<void>(SDL_HasSSE2());
    // Without a thread (a browser page has none) each is loaded where it is asked for.
    mThread = SDL_CreateThread(runThread, "load sounds", this);
}

MediaAhead::~MediaAhead()
{
    if (mThread != nullptr) SDL_WaitThread(mThread, nullptr);
    gActive = nullptr;
}

int SDLCALL MediaAhead::runThread(void* ahead)
{
    static_cast<MediaAhead*>(ahead)->loadAll();
    return 0;
}

template <typename Ptr>
void MediaAhead::finished(Loaded<Ptr>& loaded)
{
    noteFailure(loaded.handle, loaded.error);
    markDone(loaded.done);
}

void MediaAhead::loadAll()
{
    // The main thread touches an entry only once it is done, and calls the mixer or the font library only with
    // what it has taken, or once every entry of the kind is done. Separate fonts may be used on separate
    // threads; only opening and closing them must not overlap, and the main thread never opens one meanwhile.
    for (auto& music : mMusic) {
        music.handle.reset(Mix_LoadMUS(music.path.c_str()));
        finished(music);
    }
    for (auto& effect : mEffects) {
        effect.handle.reset(Mix_LoadWAV_RW(SDL_RWFromFile(effect.path.c_str(), "rb"), 1));
        finished(effect);
    }
    markDone(mSoundsDone);
    for (auto& font : mFonts) {
        font.handle.reset(TTF_OpenFont(font.path.c_str(), font.points));
        if (font.handle != nullptr && !font.glyphs.empty())
            SurfacePtr(TTF_RenderText_Blended(font.handle.get(), font.glyphs.c_str(), SDL_Color{0, 0, 0, 255}));
        finished(font);
    }
    markDone(mFontsDone);
}

void MediaAhead::markDone(bool& flag)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        flag = true;
    }
    mProgress.notify_all();
}

template <typename Ptr>
MediaAhead::Loaded<Ptr>* MediaAhead::claim(std::vector<Loaded<Ptr>>& list, const std::string& path, int points,
                                           const bool& allDone)
{
    if (mThread == nullptr) return nullptr;
    std::unique_lock<std::mutex> lock(mMutex);
    auto found = std::find_if(list.begin(), list.end(), [&](const Loaded<Ptr>& loaded) {
        return loaded.path == path && loaded.points == points && !loaded.taken;
    });
    if (found == list.end()) {
        // Loaded here then, but not while the thread still calls the same library.
        mProgress.wait(lock, [&] { return allDone; });
        return nullptr;
    }
    mProgress.wait(lock, [&] { return found->done; });
    found->taken = true;
    return &*found;
}

template <typename Ptr>
typename Ptr::pointer MediaAhead::handOver(Loaded<Ptr>* loaded)
{
    // SDL keeps its error text per thread: the failure reads on the main thread as it did on the other.
    if (loaded->handle == nullptr) SDL_SetError("%s", loaded->error.c_str());
    return loaded->handle.release();
}

Mix_Music* MediaAhead::loadMusic(const std::string& path)
{
    Loaded<MusicPtr>* loaded = gActive != nullptr ? gActive->claim(gActive->mMusic, path, 0, gActive->mSoundsDone)
                                                  : nullptr;
    return loaded != nullptr ? handOver(loaded) : Mix_LoadMUS(path.c_str());
}

Mix_Chunk* MediaAhead::loadEffect(const std::string& path)
{
    Loaded<ChunkPtr>* loaded = gActive != nullptr
                                   ? gActive->claim(gActive->mEffects, path, 0, gActive->mSoundsDone)
                                   : nullptr;
    // The loader closes the stream itself (freesrc = 1), also when the file is not a sound.
    return loaded != nullptr ? handOver(loaded) : Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
}

TTF_Font* MediaAhead::openFont(const std::string& path, int points)
{
    Loaded<FontPtr>* loaded = gActive != nullptr
                                  ? gActive->claim(gActive->mFonts, path, points, gActive->mFontsDone)
                                  : nullptr;
    return loaded != nullptr ? handOver(loaded) : TTF_OpenFont(path.c_str(), points);
}
