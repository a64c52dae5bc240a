// Preloaded into a program to log the wall-clock time of every SDL_RenderPresent (or, for a program drawing
// with OpenGL itself, every glXSwapBuffers), so frame timing can be measured from outside without the program
// printing anything. The log goes to $KELVARA_PRESENT_LOG:
// one line per present, nanoseconds since the epoch; the first line, written at once, also carries the
// CPU time the whole process had used by then (nanoseconds), a start-up cost that load elsewhere does
// not inflate.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using PresentFn = void (*)(void*);
using SwapFn = void (*)(void*, unsigned long);

FILE* gLog = nullptr;
bool gFirst = true;
char gBuffer[1 << 16];
// A present that swaps buffers through an interposed glXSwapBuffers is logged once, as the present.
thread_local bool tPresenting = false;

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

__attribute__((constructor)) void openLog()
{
    const char* path = getenv("KELVARA_PRESENT_LOG");
    if (path == nullptr) return;
    gLog = fopen(path, "w");
    if (gLog != nullptr) setvbuf(gLog, gBuffer, _IOFBF, sizeof(gBuffer));
}

__attribute__((destructor)) void closeLog()
{
    if (gLog != nullptr) fclose(gLog);
    gLog = nullptr;
}

void logPresent()
{
    if (gLog == nullptr) return;
    const long long now = nowNs();
    if (gFirst) {
        gFirst = false;
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        fprintf(gLog, "%lld %lld\n", now, static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
        fflush(gLog);
        return;
    }
    fprintf(gLog, "%lld\n", now);
}

} // namespace

extern "C" void SDL_RenderPresent(void* renderer)
{
    static PresentFn real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    tPresenting = true;
    if (real != nullptr) real(renderer);
    tPresenting = false;
    logPresent();
}

extern "C" void glXSwapBuffers(void* display, unsigned long drawable)
{
    static SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real != nullptr) real(display, drawable);
    if (!tPresenting) logPresent();
}
