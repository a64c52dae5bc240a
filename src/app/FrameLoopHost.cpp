#include "app/FrameLoopHost.h"

#include <utility>

#include "app/FrameTiming.h"
#include "media/Clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

struct PageLoop {
    FrameLoopHost::Frame frame;
    FrameLoopHost::Finish finish;
    bool shown = false;
    bool paced = true;
};

// A moving screen runs at the browser's animation frames, paced to its display's refresh, about every 16 ms:
// sleeping here would only hold up the page. A still screen, which draws nothing, is called back by a timer
// every 16 ms instead, which spares the browser the work of animation frames nobody sees.
void pageFrame(void* argument)
{
    PageLoop& loop = *static_cast<PageLoop*>(argument);
    const FrameLoopHost::Done done = loop.frame(clockTicks());
    if (!loop.shown) {
        // The page's script times its start-up by the first frame the game has drawn.
        loop.shown = true;
        EM_ASM({
            if (Module.kelvaraFirstFrame) Module.kelvaraFirstFrame();
        });
    }
    if (done.quit) {
        emscripten_cancel_main_loop();
        loop.finish();
        return;
    }
    if (done.drawn != loop.paced) {
        loop.paced = done.drawn;
        if (loop.paced) {
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        } else {
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, FRAME_BUDGET_MS);
        }
    }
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
    bool quit = false;
    while (!quit) {
        const Uint32 frameStart = clockTicks();
        quit = frame(frameStart).quit;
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
