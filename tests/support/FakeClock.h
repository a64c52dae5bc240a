#pragma once
// Puts the game's millisecond clock in a test's hands for as long as the object lives.
#include <SDL.h>

class FakeClock {
public:
    explicit FakeClock(Uint32 start = 0);
    ~FakeClock();

    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(Uint32 ticks);
    void advance(Uint32 ms);
    Uint32 now() const;
};
