#include "RowSpans.h"

#include <algorithm>

RowSpans RowSpans::of(SDL_Surface* surface)
{
    RowSpans spans;
    if (surface == nullptr) return spans;
    const SDL_PixelFormat* format = surface->format;
    const Uint32 alpha = format->Amask;
    if (format->BytesPerPixel != 4 || alpha == 0 || SDL_MUSTLOCK(surface)) return spans;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    const auto shows = [&](Uint32 pixel) {
        return (pixel & alpha) != 0 && !(keyed && (pixel | alpha) == (key | alpha));
    };

    spans.mFirst.resize(surface->h);
    spans.mEnd.resize(surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        int first = 0;
        while (first < surface->w && !shows(row[first])) ++first;
        int end = surface->w;
        while (end > first && !shows(row[end - 1])) --end;
        spans.mFirst[y] = first;
        spans.mEnd[y] = end;
    }
    return spans;
}

SDL_Rect RowSpans::within(const SDL_Rect& rect) const
{
    const int top = std::max(rect.y, 0);
    const int bottom = std::min(rect.y + rect.h, rows());
    int left = rect.x + rect.w;
    int right = rect.x;
    for (int y = top; y < bottom; ++y) {
        const int from = std::max(mFirst[y], rect.x);
        const int to = std::min(mEnd[y], rect.x + rect.w);
        if (from >= to) continue;
        left = std::min(left, from);
        right = std::max(right, to);
    }
    if (left >= right) return SDL_Rect{rect.x, rect.y, 0, rect.h};
    return SDL_Rect{left, rect.y, right - left, rect.h};
}
