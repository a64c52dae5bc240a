/*
 * Resamples pictures in floating point and measures how far two of them differ. Surfaces and
 * canvases are first turned into Image values, so the later steps work on plain RGB doubles. Both
 * resamplers build one weight table per axis and hand the pair to the same two-pass filter, which
 * works across the rows and then down the columns. The comparisons answer a size mismatch with a
 * special result instead of reading past the shorter picture.
 */
#include "PictureMaths.h"

#include <algorithm>
#include <cmath>

#include "SoftCanvas.h"

namespace {

// Weights of source samples for each output sample along one axis.
struct Taps {
    // May be negative or run past the edge for Lanczos weights; filtered() clamps each index when
    // it reads.
    int first;
    std::vector<double> weights;
};

// Each weight is the share of the output sample's span that a source sample covers, so the weights
// sum to 1. From 3 to 2 samples the step is 1.5: output 0 takes 2/3 of sample 0 and 1/3 of sample
// 1, output 1 takes 1/3 of sample 1 and 2/3 of sample 2.
std::vector<Taps> boxTaps(int from, int to)
{
    std::vector<Taps> all;
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * step;
        const double end = (i + 1) * step;
        Taps taps{static_cast<int>(std::floor(start)), {}};
        // The second bound keeps a rounded-up end from adding a sample beyond the source.
        for (int s = taps.first; s < end && s < from; ++s) {
            taps.weights.push_back((std::min(end, s + 1.0) - std::max(start, static_cast<double>(s))) / step);
        }
        all.push_back(taps);
    }
    return all;
}

double sinc(double x)
{
    // The limit at zero, where the formula below would divide 0 by 0.
    if (std::fabs(x) < 1e-9) return 1.0;
    return std::sin(M_PI * x) / (M_PI * x);
}

std::vector<Taps> lanczosTaps(int from, int to)
{
    std::vector<Taps> all;
    const double step = static_cast<double>(from) / to;
    // Shrinking stretches the window over more source samples; growing keeps it at its natural
    // width of three samples a side.
    const double widen = std::max(step, 1.0);
    const double support = 3.0 * widen;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * step;
        const int first = static_cast<int>(std::floor(centre - support));
        const int last = static_cast<int>(std::ceil(centre + support));
        Taps taps{first, {}};
        double sum = 0.0;
        for (int s = first; s <= last; ++s) {
            // Distances run between sample centres, hence the half. From 4 to 2, output 0 has its
            // centre at 1 and taps from -5 to 7; sample 0 lies at (0.5 - 1) / 2 = -0.25.
            const double d = (s + 0.5 - centre) / widen;
            const double w = std::fabs(d) < 3.0 ? sinc(d) * sinc(d / 3.0) : 0.0;
            taps.weights.push_back(w);
            sum += w;
        }
        // The sampled window does not sum to exactly 1; without this, a flat colour would change
        // brightness.
        for (double& w : taps.weights) w /= sum;
        all.push_back(taps);
    }
    return all;
}

// Separable filtering of the part, edges clamped; results rounded and clamped as stored pixels would be.
Image filtered(const Image& picture, const SDL_Rect& part, int w, int h, const std::vector<Taps>& across,
               const std::vector<Taps>& down)
{
    // The first pass changes only the width and keeps unrounded values, so rounding happens once,
    // at the end.
    Image narrow(w, part.h);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Taps& t = across[static_cast<size_t>(x)];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                // Clamped to the part, not the picture, so neighbouring cells of a sheet never
                // bleed in.
                const int sx = std::min(std::max(t.first + static_cast<int>(k), 0), part.w - 1);
                const double* p = picture.at(part.x + sx, part.y + y);
                for (int c = 0; c < 3; ++c) narrow.at(x, y)[c] += t.weights[k] * p[c];
            }
        }
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const Taps& t = down[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            double* o = out.at(x, y);
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const int sy = std::min(std::max(t.first + static_cast<int>(k), 0), part.h - 1);
                for (int c = 0; c < 3; ++c) o[c] += t.weights[k] * narrow.at(x, sy)[c];
            }
            // Negative Lanczos lobes can push a sharp edge below 0 or above 255.
            for (int c = 0; c < 3; ++c) o[c] = std::round(std::min(std::max(o[c], 0.0), 255.0));
        }
    }
    return out;
}

} // namespace

Image flattened(SDL_Surface* picture, SDL_Color backdrop)
{
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(picture, &key) == 0;
    Uint8 kr = 0, kg = 0, kb = 0;
    if (keyed) SDL_GetRGB(key, picture->format, &kr, &kg, &kb);
    Image out(picture->w, picture->h);
    SDL_LockSurface(picture);
    const int bpp = picture->format->BytesPerPixel;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            Uint32 value = 0;
            SDL_memcpy(&value, static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * bpp, bpp);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
            // Compared by colour alone, so a keyed pixel vanishes whatever alpha it has stored.
            if (keyed && r == kr && g == kg && b == kb) a = 0;
            const double alpha = a / 255.0;
            const Uint8 source[3] = {r, g, b};
            const Uint8 under[3] = {backdrop.r, backdrop.g, backdrop.b};
            for (int c = 0; c < 3; ++c) out.at(x, y)[c] = source[c] * alpha + under[c] * (1.0 - alpha);
        }
    }
    SDL_UnlockSurface(picture);
    return out;
}

Image readBack(const SoftCanvas& canvas, const SDL_Rect& rect)
{
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            const SDL_Color c = canvas.pixel(rect.x + x, rect.y + y);
            out.at(x, y)[0] = c.r;
            out.at(x, y)[1] = c.g;
            out.at(x, y)[2] = c.b;
        }
    }
    return out;
}

Image areaAverage(const Image& picture, const SDL_Rect& part, int w, int h)
{
    return filtered(picture, part, w, h, boxTaps(part.w, w), boxTaps(part.h, h));
}

Image lanczos3(const Image& picture, const SDL_Rect& part, int w, int h)
{
    return filtered(picture, part, w, h, lanczosTaps(part.w, w), lanczosTaps(part.h, h));
}

double psnr(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0.0;
    double squares = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) squares += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
    // No error would mean dividing by zero below. For scale, every channel off by 1 gives about
    // 48.1 dB.
    if (squares == 0.0) return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 * a.rgb.size() / squares);
}

size_t differingPixels(const Image& a, const Image& b)
{
    // One more than the pixels of a, a count that no same-sized comparison can reach.
    if (a.width != b.width || a.height != b.height) return a.rgb.size() / 3 + 1;
    size_t count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++count;
    }
    return count;
}
