#include "Clock.h"

namespace {
TickSource gTickSource = nullptr;
}

Uint32 clockTicks()
{
    return gTickSource ? gTickSource() : SDL_GetTicks();
}

void setTickSource(TickSource source)
{
    gTickSource = source;
}
