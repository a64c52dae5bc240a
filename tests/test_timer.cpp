// The stopwatch and the frame loop's clock arithmetic, with the tick counter in the test's hands.
#include <gtest/gtest.h>

#include "FakeClock.h"
#include "app/FrameTiming.h"
#include "media/UTimer.h"

namespace {

// The counter stands at 5000, so a reading of 0 cannot simply be the counter itself.
TEST(Timer, NeverStartedReadsZero)
{
    FakeClock clock(5000);
    UTimer timer;
    EXPECT_EQ(timer.getTicks(), 0u);
    EXPECT_FALSE(timer.isStarted());
    EXPECT_FALSE(timer.isPaused());
}

// 250 ms run before the pause and 100 after it, giving 350. The 3750 ms spent paused are never
// counted.
TEST(Timer, PauseFreezesAndResumeContinues)
{
    FakeClock clock(1000);
    UTimer timer;
    timer.start();
    clock.set(1250);
    EXPECT_EQ(timer.getTicks(), 250u);
    timer.pause();
    clock.set(5000);
    EXPECT_EQ(timer.getTicks(), 250u);
    EXPECT_TRUE(timer.isPaused());
    timer.pause(); // pausing twice changes nothing
    timer.unpause();
    clock.set(5100);
    EXPECT_EQ(timer.getTicks(), 350u);
    timer.unpause(); // resuming a running timer changes nothing
    EXPECT_EQ(timer.getTicks(), 350u);
    timer.stop();
    EXPECT_EQ(timer.getTicks(), 0u);
    EXPECT_FALSE(timer.isStarted());
}

// Starting again drops both the pause and the 800 ms already gathered.
TEST(Timer, RestartBeginsFromZero)
{
    FakeClock clock(100);
    UTimer timer;
    timer.start();
    clock.set(900);
    timer.pause();
    timer.start();
    EXPECT_FALSE(timer.isPaused());
    EXPECT_EQ(timer.getTicks(), 0u);
}

TEST(Timer, ReadsRightAcrossTheTickCounterWrap)
{
    FakeClock clock(0xFFFFFFFFu - 95u); // 96 ms before the wrap
    UTimer timer;
    timer.start();
    // The counter wraps and lands on 100, yet unsigned subtraction of the start still gives 196.
    clock.advance(196);
    EXPECT_EQ(timer.getTicks(), 196u);
}

TEST(FrameTiming, DtIsTheUnsignedDifferenceInSeconds)
{
    EXPECT_DOUBLE_EQ(elapsedSeconds(1016, 1000), 0.016);
    EXPECT_DOUBLE_EQ(elapsedSeconds(1000, 1000), 0.0);
    // From 6 before the wrap to 4 after it is 10 ms.
    EXPECT_DOUBLE_EQ(elapsedSeconds(4, 0xFFFFFFFAu), 0.010);
}

// The wait is 16 less the time used, and 0 from 16 on. After 400 ms a bare unsigned subtraction
// would wrap to a huge wait. The last case crosses the counter wrap: 5 ms used, 11 left.
TEST(FrameTiming, SleepsOutTheRestOfSixteenMilliseconds)
{
    struct Case {
        Uint32 start, now, delay;
    };
    const Case cases[] = {{1000, 1005, 11}, {1000, 1000, 16}, {1000, 1015, 1},
                          {1000, 1016, 0},  {1000, 1400, 0},  {0xFFFFFFFEu, 3, 11}};
    for (const auto& c : cases) EXPECT_EQ(frameDelay(c.start, c.now), c.delay) << c.start << " " << c.now;
}

} // namespace
