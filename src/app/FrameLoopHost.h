#pragma once
// What runs the frame loop: a desktop process loops and sleeps out each frame's budget itself, while a
// browser page must hand every frame back to the page, which calls it again at its next animation frame.
#include <SDL.h>

#include <functional>

class FrameLoopHost {
public:
    // What a frame did: whether the game asked to quit, and whether it drew a new picture.
    struct Done {
        bool quit;
        bool drawn;
    };
    // One frame, given the tick reading it starts at.
    using Frame = std::function<Done(Uint32 frameStart)>;
    // What follows the last frame.
    using Finish = std::function<void()>;

    // Runs frames until one asks to quit, then finish. On a desktop this returns after finish; in a page it
    // returns never: the caller's locals stay alive for the frames the page goes on calling.
    static void run(Frame frame, Finish finish);

    // Whether work may run on a thread of its own beside the frame loop: a page served without
    // cross-origin isolation has no threads.
    static bool hasThreads();
};
