// When the frame loop draws: a still screen a few frames after each change and then not at all until the
// next one, a moving screen every frame, a hidden window never.
#include <gtest/gtest.h>

#include "app/RedrawGate.h"

namespace {

SDL_Event windowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

SDL_Event keyEvent()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    return e;
}

// Runs still frames of one screen and counts those the gate lets through.
int drawnStillFrames(RedrawGate& gate, int frames, int screen = 0)
{
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
        if (!gate.shouldDraw(false, screen)) continue;
        gate.drawn(screen);
        ++drawn;
    }
    return drawn;
}

TEST(RedrawGate, AStillScreenSettlesAndEveryChangeDrawsItAgain)
{
    RedrawGate gate;
    const int settle = drawnStillFrames(gate, 1000);
    EXPECT_GT(settle, 0) << "the first frames are drawn";
    EXPECT_LT(settle, 1000) << "a still screen stops being drawn";
    EXPECT_EQ(drawnStillFrames(gate, 100), 0);

    gate.noteEvent(keyEvent());
    EXPECT_EQ(drawnStillFrames(gate, 1000), settle) << "an input draws the screen again, and it settles again";

    gate.noteEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(drawnStillFrames(gate, 1000), settle) << "so does an expose";

    EXPECT_EQ(drawnStillFrames(gate, 1000, 3), settle) << "so does another screen, with no event at all";
}

TEST(RedrawGate, AMovingScreenIsDrawnEveryFrameUnlessTheWindowIsHidden)
{
    RedrawGate gate;
    drawnStillFrames(gate, 1000);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(gate.shouldDraw(true, 0));

    for (Uint8 hide : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        gate.noteEvent(windowEvent(hide));
        EXPECT_TRUE(gate.isHidden());
        EXPECT_FALSE(gate.shouldDraw(true, 0)) << "hidden by event " << int(hide);
        EXPECT_FALSE(gate.shouldDraw(false, 5));
        gate.noteEvent(keyEvent());
        EXPECT_FALSE(gate.shouldDraw(false, 0)) << "input while hidden draws nothing";
        gate.noteEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
        EXPECT_FALSE(gate.isHidden());
        EXPECT_TRUE(gate.shouldDraw(false, 0)) << "shown again, the picture is drawn again";
    }
}

} // namespace
