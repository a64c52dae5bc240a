/*
 * Scans a surface once into runs of showing columns, kept in one flat list with an index per row,
 * then answers rectangle queries from those runs without reading pixels again. Queries go through
 * shownIn, which clips one row's runs; bounds joins the rows, and within takes only the columns
 * from that. opaqueFromRow stands apart: it reads the surface directly and stores nothing.
 */
#include "media/RowSpans.h"

#include <algorithm>

namespace {

// Runs closer than this are kept as one: a few transparent columns drawn for nothing cost less than the
// memory and the walking of a run for each speck of a picture.
const int MERGE_GAP = 4;

const Uint32* rowOf(const SDL_Surface* surface, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

bool readable(const SDL_Surface* surface)
{
    return surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 && !SDL_MUSTLOCK(surface);
}

} // namespace

RowSpans RowSpans::of(SDL_Surface* surface)
{
    RowSpans spans;
    if (surface == nullptr || !readable(surface)) return spans;
    const Uint32 alpha = surface->format->Amask;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    // The key is compared with the alpha bits set on both sides, so only the colour decides a
    // match.
    const auto shows = [&](Uint32 pixel) {
        return (pixel & alpha) != 0 && !(keyed && (pixel | alpha) == (key | alpha));
    };

    spans.mRowRuns.reserve(surface->h + 1);
    for (int y = 0; y < surface->h; ++y) {
        spans.mRowRuns.push_back(static_cast<int>(spans.mRuns.size()));
        const size_t rowStart = spans.mRuns.size();
        const Uint32* row = rowOf(surface, y);
        for (int x = 0; x < surface->w;) {
            if (!shows(row[x])) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < surface->w && shows(row[x])) ++x;
            // rowStart keeps a row's first run from joining the previous row's last. Runs [2, 5)
            // and [8, 10) lie 3 apart and become [2, 10); a gap of 4 stays split.
            if (spans.mRuns.size() > rowStart && first - spans.mRuns.back().end < MERGE_GAP) {
                spans.mRuns.back().end = x;
            } else {
                spans.mRuns.push_back(Run{first, x});
            }
        }
    }
    // A closing entry, so the last row also finds its end at y + 1.
    spans.mRowRuns.push_back(static_cast<int>(spans.mRuns.size()));
    return spans;
}

int RowSpans::opaqueFromRow(SDL_Surface* surface)
{
    if (!readable(surface)) return surface->h;
    const Uint32 alpha = surface->format->Amask;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    for (int y = surface->h - 1; y >= 0; --y) {
        const Uint32* row = rowOf(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != alpha) return y + 1;
            if (keyed && (row[x] | alpha) == (key | alpha)) return y + 1;
        }
    }
    return 0;
}

bool RowSpans::shownIn(int y, int left, int right, int& from, int& to) const
{
    // Starts inside out, so a row with nothing in range returns false. The caller must keep y
    // within the picture's rows, as bounds does.
    from = right;
    to = left;
    for (int i = mRowRuns[y]; i < mRowRuns[y + 1]; ++i) {
        const int first = std::max(mRuns[i].first, left);
        const int end = std::min(mRuns[i].end, right);
        if (first >= end) continue;
        from = std::min(from, first);
        to = std::max(to, end);
    }
    return from < to;
}

SDL_Rect RowSpans::within(const SDL_Rect& rect) const
{
    const SDL_Rect box = bounds(rect);
    if (box.w == 0) return SDL_Rect{rect.x, rect.y, 0, rect.h};
    return SDL_Rect{box.x, rect.y, box.w, rect.h};
}

SDL_Rect RowSpans::bounds(const SDL_Rect& rect) const
{
    const int top = std::max(rect.y, 0);
    const int bottom = std::min(rect.y + rect.h, rows());
    // Also inside out: for x 10 and w 20, left starts at 30 and right at 10, and they stay so when
    // nothing shows. Unknown spans have no rows, so they give an empty box too.
    int left = rect.x + rect.w;
    int right = rect.x;
    int firstRow = bottom;
    int endRow = top;
    for (int y = top; y < bottom; ++y) {
        int from = 0;
        int to = 0;
        if (!shownIn(y, rect.x, rect.x + rect.w, from, to)) continue;
        left = std::min(left, from);
        right = std::max(right, to);
        firstRow = std::min(firstRow, y);
        endRow = y + 1;
    }
    if (left >= right) return SDL_Rect{rect.x, rect.y, 0, 0};
    return SDL_Rect{left, firstRow, right - left, endRow - firstRow};
}
