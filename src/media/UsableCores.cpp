#include "media/UsableCores.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

int UsableCores::count()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The machine's count ignores an affinity the process was started with (taskset, a container's cores).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
    return SDL_GetCPUCount() > 0 ? SDL_GetCPUCount() : 1;
}
