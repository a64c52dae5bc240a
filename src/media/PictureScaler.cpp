#include "media/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "media/SdlPtr.h"
#include "media/UsableCores.h"

namespace {

// Weights are fixed-point, summing to exactly kOne along each axis, so a flat area stays exactly its colour.
constexpr int kWeightBits = 12;
constexpr Uint32 kOne = 1u << kWeightBits;

// Each output pixel's share of the input pixels along one axis: the span it covers, weighted by overlap.
// Flat arrays: the inner loops walk them with plain pointers.
struct Taps {
    std::vector<int> first;  // first input pixel of output i
    std::vector<int> count;  // how many input pixels it covers
    std::vector<int> offset; // where its weights start in weights
    std::vector<Uint32> weights;
};

Taps areaTaps(int from, int to)
{
    Taps taps;
    taps.first.resize(static_cast<size_t>(to));
    taps.count.resize(static_cast<size_t>(to));
    taps.offset.resize(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = std::min((i + 1) * step, static_cast<double>(from));
        const int first = std::min(static_cast<int>(start), from - 1);
        taps.first[static_cast<size_t>(i)] = first;
        taps.offset[static_cast<size_t>(i)] = static_cast<int>(taps.weights.size());
        // Rounded on the running total, so the weights add up to kOne whatever the rounding.
        double covered = 0.0;
        Uint32 given = 0;
        int s = first;
        for (; s < end || s == first; ++s) {
            covered += std::max(std::min(end, s + 1.0) - std::max(start, static_cast<double>(s)), 0.0);
            const auto total = static_cast<Uint32>(std::lround(covered / (end - start) * kOne));
            taps.weights.push_back(total - given);
            given = total;
        }
        taps.weights.back() += kOne - given;
        taps.count[static_cast<size_t>(i)] = s - first;
    }
    return taps;
}

// Premultiplied channels of one pixel: colour times alpha, and alpha times 255 so all four share one scale.
struct Premultiplied {
    Uint32 r, g, b, a;
};

class Unpacker {
public:
    Unpacker(const SDL_PixelFormat* f, bool keyCyan)
        : mR(f->Rshift), mG(f->Gshift), mB(f->Bshift), mA(f->Ashift), mHasAlpha(f->Amask != 0), mKeyCyan(keyCyan)
    {}

    Premultiplied operator()(Uint32 p) const
    {
        const Uint32 r = (p >> mR) & 0xFF;
        const Uint32 g = (p >> mG) & 0xFF;
        const Uint32 b = (p >> mB) & 0xFF;
        Uint32 a = mHasAlpha ? (p >> mA) & 0xFF : 255;
        if (mKeyCyan && r == 0 && g == 255 && b == 255) a = 0;
        return Premultiplied{r * a, g * a, b * a, a * 255};
    }

private:
    Uint32 mR, mG, mB, mA;
    bool mHasAlpha;
    bool mKeyCyan;
};

// One input row of a cell filtered across: four sums per output pixel, each at most 255 * 255 * kOne.
void filterRow(const SDL_Surface* picture, const Unpacker& unpack, int left, int y, const Taps& across,
               std::vector<Uint32>& out)
{
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch) + left;
    const Uint32* weights = across.weights.data();
    Uint32* dst = out.data();
    const size_t width = across.first.size();
    for (size_t x = 0; x < width; ++x, dst += 4) {
        const Uint32* in = row + across.first[x];
        const Uint32* w = weights + across.offset[x];
        Uint32 r = 0, g = 0, b = 0, a = 0;
        for (int k = 0; k < across.count[x]; ++k) {
            const Premultiplied p = unpack(in[k]);
            r += w[k] * p.r;
            g += w[k] * p.g;
            b += w[k] * p.b;
            a += w[k] * p.a;
        }
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
        dst[3] = a;
    }
}

Uint32 rounded(Uint64 value, Uint64 divisor)
{
    return static_cast<Uint32>(std::min<Uint64>((value + divisor / 2) / divisor, 255));
}

// Back to straight alpha, which is what the renderer blends.
void storeRow(const std::vector<Uint64>& sum, SDL_Surface* out, int left, int y)
{
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch) + left;
    const Uint64* src = sum.data();
    const size_t width = sum.size() / 4;
    const Uint64 full = static_cast<Uint64>(kOne) * kOne * 255; // the sum of a fully opaque pixel's alpha
    for (size_t x = 0; x < width; ++x, src += 4) {
        const Uint32 a = rounded(src[3], full);
        if (a == 0) {
            row[x] = 0;
            continue;
        }
        // The alpha sums hold a * 255 per pixel, so c * a * 255 over them is the straight colour.
        const Uint64 alphaSum = src[3];
        row[x] = a << 24 | rounded(src[0] * 255, alphaSum) << 16 | rounded(src[1] * 255, alphaSum) << 8 |
                 rounded(src[2] * 255, alphaSum);
    }
}

// Output rows [first, last) of one cell, each input row filtered across once and added into the output rows it
// falls in. Every row depends on the input alone, so bands of rows can be filtered apart and give the same.
struct Band {
    const SDL_Surface* picture;
    const Unpacker* unpack;
    SDL_Rect from;
    SDL_Surface* out;
    SDL_Rect to;
    const Taps* across;
    const Taps* down;
    int first;
    int last;
};

void scaleBand(const Band& band)
{
    std::vector<Uint32> filtered(static_cast<size_t>(band.to.w) * 4);
    std::vector<Uint64> sum(static_cast<size_t>(band.to.w) * 4);
    int filteredRow = -1;
    for (int y = band.first; y < band.last; ++y) {
        std::fill(sum.begin(), sum.end(), 0);
        const auto i = static_cast<size_t>(y);
        const Uint32* w = band.down->weights.data() + band.down->offset[i];
        for (int k = 0; k < band.down->count[i]; ++k) {
            const int row = band.down->first[i] + k;
            // Neighbouring output rows share the input row on their border: it is filtered once.
            if (row != filteredRow)
                filterRow(band.picture, *band.unpack, band.from.x, band.from.y + row, *band.across, filtered);
            filteredRow = row;
            for (size_t c = 0; c < sum.size(); ++c) sum[c] += static_cast<Uint64>(w[k]) * filtered[c];
        }
        storeRow(sum, band.out, band.to.x, band.to.y + y);
    }
}

int SDLCALL scaleBandThread(void* band)
{
    scaleBand(*static_cast<const Band*>(band));
    return 0;
}

// Cells from this many pixels on (a full-window backdrop) are shrunk in bands on every core: the first frame
// waits for the title's backdrop, and smaller pictures are not worth a thread.
constexpr int kBandedPixels = 1 << 20;

void scaleCell(const SDL_Surface* picture, bool keyCyan, const SDL_Rect& from, SDL_Surface* out, const SDL_Rect& to)
{
    const Unpacker unpack(picture->format, keyCyan);
    const Taps across = areaTaps(from.w, to.w);
    const Taps down = areaTaps(from.h, to.h);
    const int cores = from.w * from.h >= kBandedPixels ? UsableCores::count() : 1;
    const int bands = std::max(1, std::min(cores, to.h / 32));
    std::vector<Band> parts;
    for (int b = 0; b < bands; ++b) {
        parts.push_back(
            Band{picture, &unpack, from, out, to, &across, &down, to.h * b / bands, to.h * (b + 1) / bands});
    }
    std::vector<SDL_Thread*> helpers;
    for (size_t b = 1; b < parts.size(); ++b) {
        SDL_Thread* helper = SDL_CreateThread(scaleBandThread, "shrink band", &parts[b]);
        // Without a thread the band is done here.
        if (helper == nullptr) scaleBand(parts[b]);
        helpers.push_back(helper);
    }
    scaleBand(parts[0]);
    for (SDL_Thread* helper : helpers) {
        if (helper != nullptr) SDL_WaitThread(helper, nullptr);
    }
}

} // namespace

SDL_Surface* PictureScaler::scale(SDL_Surface* picture, bool keyCyan, const Cells& cells, int cellWidth, int cellHeight)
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
