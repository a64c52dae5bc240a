#pragma once
// Reference downscales and a peak signal-to-noise ratio, to judge how cleanly a picture was shrunk.
#include <SDL.h>

#include <cstddef>
#include <vector>

class SoftCanvas;

// RGB in doubles, 0 to 255.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<double> rgb;

    Image(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0.0) {}
    double* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    const double* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The picture over a solid colour; with a colour key set, pixels of the key's colour are transparent.
Image flattened(SDL_Surface* picture, SDL_Color backdrop);
Image readBack(const SoftCanvas& canvas, const SDL_Rect& rect);
// The part of the picture shrunk (or grown) to w x h, each new pixel the mean of the area it covers.
Image areaAverage(const Image& picture, const SDL_Rect& part, int w, int h);
// The same with a Lanczos window of three lobes, widened by the shrink factor.
Image lanczos3(const Image& picture, const SDL_Rect& part, int w, int h);
// In decibels, against a peak of 255; 99 for identical pictures.
double psnr(const Image& a, const Image& b);
size_t differingPixels(const Image& a, const Image& b);
