#include "FrameLoopHost.h"

#include <utility>

#include "Clock.h"
#include "FrameTiming.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

struct PageLoop {
    FrameLoopHost::Frame frame;
    FrameLoopHost::Finish finish;
    bool shown = false;
};

// The browser paces the calls to its display's refresh, about every 16 ms; sleeping here would only hold up
// the page.
void pageFrame(void* argument)
{
    PageLoop& loop = *static_cast<PageLoop*>(argument);
    const bool more = loop.frame(clockTicks());
    if (!loop.shown) {
        // The page's script times its start-up by the first frame the game has drawn.
        loop.shown = true;
        EM_ASM({
            if (Module.kelvaraFirstFrame) Module.kelvaraFirstFrame();
        });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    loop.finish();
}

} // namespace

void FrameLoopHost::run(Frame frame, Finish finish)
{
    // Lives as long as the page: the last frame may still come after a quit request.
    PageLoop* loop = new PageLoop{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(pageFrame, loop, 0, 1);
}

bool FrameLoopHost::hasThreads()
{
    return false;
}

#else

void FrameLoopHost::run(Frame frame, Finish finish)
{
    bool more = true;
    while (more) {
        const Uint32 frameStart = clockTicks();
        more = frame(frameStart);
        const Uint32 delay = frameDelay(frameStart, clockTicks());
        if (delay > 0) SDL_Delay(delay);
    }
    finish();
}

bool FrameLoopHost::hasThreads()
{
    return true;
}

#endif
