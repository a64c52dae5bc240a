// Preloaded into a program to time its start-up phase by phase, from outside and without changing it: every
// call of the SDL libraries that start-up spends its time in (starting SDL, the window, the renderer, the
// audio device, the sounds, the font library, the fonts, decoding, uploading, drawing, presenting) is timed
// on the thread that makes it, until the first present returns; then the spans go to $KELVARA_START_TRACE,
// one line each: "phase thread start_ns end_ns" (CLOCK_REALTIME, so a script can set them against the exec
// time it noted), the first line "loaded 0 T T" when the libraries had been loaded and this one set up.
// A call made inside another timed call counts for the outer one only. Shrinking runs in the program's own
// code, which nothing can interpose: it is the span from the 32-bit surface a shrink begins with to the next
// surface freed on that thread (the source, which the game frees as soon as the shrunk copy is made).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

struct Span {
    const char* phase;
    long thread;
    long long start;
    long long end;
};

std::mutex gMutex;
std::vector<Span>* gSpans = nullptr;
std::atomic<bool> gDone{false};
thread_local int tDepth = 0;
thread_local long long tScaleStart = 0;

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long threadId()
{
    return static_cast<long>(syscall(SYS_gettid));
}

void note(const char* phase, long long start, long long end)
{
    if (gDone.load()) return;
    std::lock_guard<std::mutex> lock(gMutex);
    if (gSpans != nullptr) gSpans->push_back(Span{phase, threadId(), start, end});
}

void writeOut()
{
    const char* path = getenv("KELVARA_START_TRACE");
    std::lock_guard<std::mutex> lock(gMutex);
    if (path == nullptr || gSpans == nullptr) return;
    FILE* out = fopen(path, "w");
    if (out == nullptr) return;
    for (const Span& s : *gSpans) fprintf(out, "%s %ld %lld %lld\n", s.phase, s.thread, s.start, s.end);
    fclose(out);
}

__attribute__((constructor)) void setUp()
{
    if (getenv("KELVARA_START_TRACE") == nullptr) return;
    gSpans = new std::vector<Span>();
    gSpans->reserve(4096);
    const long long t = nowNs();
    gSpans->push_back(Span{"loaded", 0, t, t});
}

template <typename Fn>
Fn real(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// Calls the real function, timing it as phase unless it runs inside another timed call.
template <typename Fn, typename... Args>
auto timed(const char* phase, Fn fn, Args... args)
{
    if (tDepth > 0 || gSpans == nullptr || gDone.load()) return fn(args...);
    ++tDepth;
    const long long start = nowNs();
    auto result = fn(args...);
    note(phase, start, nowNs());
    --tDepth;
    return result;
}

template <typename Fn, typename... Args>
void timedVoid(const char* phase, Fn fn, Args... args)
{
    if (tDepth > 0 || gSpans == nullptr || gDone.load()) {
        fn(args...);
        return;
    }
    ++tDepth;
    const long long start = nowNs();
    fn(args...);
    note(phase, start, nowNs());
    --tDepth;
}

} // namespace

extern "C" int SDL_Init(Uint32 flags)
{
    static auto fn = real<int (*)(Uint32)>("SDL_Init");
    return timed("sdl_init", fn, flags);
}

extern "C" int SDL_InitSubSystem(Uint32 flags)
{
    static auto fn = real<int (*)(Uint32)>("SDL_InitSubSystem");
    return timed("sdl_init", fn, flags);
}

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    static auto fn = real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    return timed("window", fn, title, x, y, w, h, flags);
}

extern "C" SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags)
{
    static auto fn = real<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
    return timed("renderer", fn, window, index, flags);
}

extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
    static auto fn = real<int (*)(int, Uint16, int, int)>("Mix_OpenAudio");
    return timed("audio_open", fn, frequency, format, channels, chunksize);
}

extern "C" Mix_Music* Mix_LoadMUS(const char* file)
{
    static auto fn = real<Mix_Music* (*)(const char*)>("Mix_LoadMUS");
    return timed("sounds", fn, file);
}

extern "C" Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc)
{
    static auto fn = real<Mix_Chunk* (*)(SDL_RWops*, int)>("Mix_LoadWAV_RW");
    return timed("sounds", fn, src, freesrc);
}

extern "C" int TTF_Init()
{
    static auto fn = real<int (*)()>("TTF_Init");
    return timed("ttf_init", fn);
}

extern "C" TTF_Font* TTF_OpenFont(const char* file, int size)
{
    static auto fn = real<TTF_Font* (*)(const char*, int)>("TTF_OpenFont");
    return timed("fonts", fn, file, size);
}

extern "C" SDL_Surface* TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    static auto fn = real<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color)>("TTF_RenderText_Blended");
    return timed("fonts", fn, font, text, fg);
}

extern "C" int IMG_Init(int flags)
{
    static auto fn = real<int (*)(int)>("IMG_Init");
    return timed("img_init", fn, flags);
}

extern "C" SDL_Surface* IMG_Load(const char* file)
{
    static auto fn = real<SDL_Surface* (*)(const char*)>("IMG_Load");
    return timed("decode", fn, file);
}

extern "C" SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    static auto fn = real<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    return timed("upload", fn, renderer, surface);
}

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    static auto fn = real<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    return timed("upload", fn, renderer, format, access, w, h);
}

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    static auto fn = real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    return timed("upload", fn, texture, rect, pixels, pitch);
}

extern "C" SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int w, int h, int depth, Uint32 format)
{
    static auto fn = real<SDL_Surface* (*)(Uint32, int, int, int, Uint32)>("SDL_CreateRGBSurfaceWithFormat");
    if (tDepth == 0 && format == SDL_PIXELFORMAT_ARGB8888 && tScaleStart == 0) tScaleStart = nowNs();
    return fn(flags, w, h, depth, format);
}

extern "C" SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 format, Uint32 flags)
{
    static auto fn = real<SDL_Surface* (*)(SDL_Surface*, Uint32, Uint32)>("SDL_ConvertSurfaceFormat");
    // The shrink converts a picture it cannot read in place before it makes its copy.
    if (tDepth == 0 && format == SDL_PIXELFORMAT_ARGB8888 && tScaleStart == 0) tScaleStart = nowNs();
    return fn(src, format, flags);
}

extern "C" void SDL_FreeSurface(SDL_Surface* surface)
{
    static auto fn = real<void (*)(SDL_Surface*)>("SDL_FreeSurface");
    if (tDepth == 0 && tScaleStart != 0) {
        note("scale", tScaleStart, nowNs());
        tScaleStart = 0;
    }
    fn(surface);
}

extern "C" int SDL_RenderClear(SDL_Renderer* renderer)
{
    static auto fn = real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    return timed("compose", fn, renderer);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst)
{
    static auto fn = real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    return timed("compose", fn, renderer, texture, src, dst);
}

extern "C" int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst,
                                double angle, const SDL_Point* center, SDL_RendererFlip flip)
{
    static auto fn = real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                                  const SDL_Point*, SDL_RendererFlip)>("SDL_RenderCopyEx");
    return timed("compose", fn, renderer, texture, src, dst, angle, center, flip);
}

// Start-up calls outside the phases above, so "own code" is the program's alone.
extern "C" void SDL_StartTextInput()
{
    static auto fn = real<void (*)()>("SDL_StartTextInput");
    timedVoid("sdl_other", fn);
}

extern "C" void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon)
{
    static auto fn = real<void (*)(SDL_Window*, SDL_Surface*)>("SDL_SetWindowIcon");
    timedVoid("sdl_other", fn, window, icon);
}

extern "C" int Mix_PlayMusic(Mix_Music* music, int loops)
{
    static auto fn = real<int (*)(Mix_Music*, int)>("Mix_PlayMusic");
    return timed("sounds", fn, music, loops);
}

extern "C" int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture)
{
    static auto fn = real<int (*)(SDL_Renderer*, SDL_Texture*)>("SDL_SetRenderTarget");
    return timed("compose", fn, renderer, texture);
}

extern "C" void SDL_SetWindowSize(SDL_Window* window, int w, int h)
{
    static auto fn = real<void (*)(SDL_Window*, int, int)>("SDL_SetWindowSize");
    timedVoid("window", fn, window, w, h);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static auto fn = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    const bool first = tDepth == 0 && gSpans != nullptr && !gDone.load();
    timedVoid("present", fn, renderer);
    if (!first) return;
    writeOut();
    gDone.store(true);
}
