/*
 * Both reads go through a replaceable function pointer and fall back to SDL's tick counter or the
 * C library's time while it is null.
 */
#include "media/Clock.h"

#include <ctime>

namespace {
TickSource gTickSource = nullptr;
SeedSource gSeedSource = nullptr;
} // namespace

Uint32 clockTicks()
{
    return gTickSource ? gTickSource() : SDL_GetTicks();
}

void setTickSource(TickSource source)
{
    gTickSource = source;
}

unsigned randomSeed()
{
    return gSeedSource ? gSeedSource() : static_cast<unsigned>(time(nullptr));
}

void setSeedSource(SeedSource source)
{
    gSeedSource = source;
}
