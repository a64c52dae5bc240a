#include "PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One output pixel's share of the input pixels along one axis: its covered span, weighted by overlap.
struct Tap {
    int first;
    std::vector<float> weights;
};

std::vector<Tap> areaTaps(int from, int to)
{
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = std::min((i + 1) * step, static_cast<double>(from));
        Tap& tap = taps[static_cast<size_t>(i)];
        tap.first = std::min(static_cast<int>(start), from - 1);
        for (int s = tap.first; s < end || s == tap.first; ++s) {
            const double covered = std::min(end, s + 1.0) - std::max(start, static_cast<double>(s));
            tap.weights.push_back(static_cast<float>(std::max(covered, 0.0) / (end - start)));
        }
    }
    return taps;
}

// Reads 32-bit pixels in the picture's own channel order.
struct Layout {
    Uint32 rShift, gShift, bShift, aShift;
    bool hasAlpha;
};

Layout layoutOf(const SDL_PixelFormat* f)
{
    return Layout{f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0};
}

// One row of a cell, premultiplied and filtered across, added with a weight to the row being built.
void addRow(const SDL_Surface* picture, const Layout& layout, bool keyCyan, int left, int y,
            const std::vector<Tap>& across, float weight, std::vector<float>& sum)
{
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch) + left;
    float* dst = sum.data();
    for (const Tap& tap : across) {
        float acc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t k = 0; k < tap.weights.size(); ++k) {
            const Uint32 p = row[tap.first + static_cast<int>(k)];
            const Uint32 r = (p >> layout.rShift) & 0xFF;
            const Uint32 g = (p >> layout.gShift) & 0xFF;
            const Uint32 b = (p >> layout.bShift) & 0xFF;
            const bool keyed = keyCyan && r == 0 && g == 255 && b == 255;
            const Uint32 alpha = layout.hasAlpha ? (p >> layout.aShift) & 0xFF : 255;
            const float a = keyed ? 0.0f : tap.weights[k] * static_cast<float>(alpha) / 255.0f;
            acc[0] += a * static_cast<float>(r);
            acc[1] += a * static_cast<float>(g);
            acc[2] += a * static_cast<float>(b);
            acc[3] += a * 255.0f;
        }
        for (int c = 0; c < 4; ++c) dst[c] += weight * acc[c];
        dst += 4;
    }
}

Uint8 channel(float value)
{
    return static_cast<Uint8>(std::lround(std::min(std::max(value, 0.0f), 255.0f)));
}

// Back to straight alpha, which is what the renderer blends.
void storeRow(const std::vector<float>& sum, SDL_Surface* out, int left, int y)
{
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch) + left;
    const float* src = sum.data();
    const size_t width = sum.size() / 4;
    for (size_t x = 0; x < width; ++x, src += 4) {
        const Uint8 a = channel(src[3]);
        if (a == 0) {
            row[x] = 0;
            continue;
        }
        const float unmultiply = 255.0f / src[3];
        row[x] = static_cast<Uint32>(a) << 24 | static_cast<Uint32>(channel(src[0] * unmultiply)) << 16 |
                 static_cast<Uint32>(channel(src[1] * unmultiply)) << 8 | channel(src[2] * unmultiply);
    }
}

// Filters one cell, row by row, so only one output row of sums is held at a time.
void scaleCell(const SDL_Surface* picture, bool keyCyan, const SDL_Rect& from, SDL_Surface* out, const SDL_Rect& to)
{
    const Layout layout = layoutOf(picture->format);
    const std::vector<Tap> across = areaTaps(from.w, to.w);
    const std::vector<Tap> down = areaTaps(from.h, to.h);
    std::vector<float> sum(static_cast<size_t>(to.w) * 4);
    for (int y = 0; y < to.h; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Tap& tap = down[static_cast<size_t>(y)];
        for (size_t k = 0; k < tap.weights.size(); ++k) {
            const int row = from.y + tap.first + static_cast<int>(k);
            addRow(picture, layout, keyCyan, from.x, row, across, tap.weights[k], sum);
        }
        storeRow(sum, out, to.x, to.y + y);
    }
}

} // namespace

SDL_Surface* PictureScaler::scale(SDL_Surface* picture, bool keyCyan, const Cells& cells, int cellWidth,
                                  int cellHeight)
{
    if (picture == nullptr || cells.width <= 0 || cells.height <= 0 || cells.columns <= 0 || cells.rows <= 0 ||
        cellWidth <= 0 || cellHeight <= 0 || cells.columns * cells.width > picture->w ||
        cells.rows * cells.height > picture->h) {
        SDL_SetError("Nothing to scale");
        return nullptr;
    }
    // Pixels are read in place when they are plain 32-bit ones; anything else is converted first.
    SurfacePtr converted;
    SDL_Surface* readable = picture;
    if (picture->format->BytesPerPixel != 4 || picture->format->palette != nullptr || SDL_MUSTLOCK(picture)) {
        Uint32 key = 0;
        const bool hadKey = SDL_GetColorKey(picture, &key) == 0;
        // Converted without the key: it is applied here, to the colour alone.
        if (hadKey) SDL_SetColorKey(picture, SDL_FALSE, 0);
        converted.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
        if (hadKey) SDL_SetColorKey(picture, SDL_TRUE, key);
        if (converted == nullptr) return nullptr;
        readable = converted.get();
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, cells.columns * cellWidth, cells.rows * cellHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (out == nullptr) return nullptr;
    for (int r = 0; r < cells.rows; ++r) {
        for (int c = 0; c < cells.columns; ++c) {
            const SDL_Rect from{c * cells.width, r * cells.height, cells.width, cells.height};
            const SDL_Rect to{c * cellWidth, r * cellHeight, cellWidth, cellHeight};
            scaleCell(readable, keyCyan, from, out.get(), to);
        }
    }
    return out.release();
}
