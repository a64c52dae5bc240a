#pragma once
// PNG pictures of known size written by the tests, made of solid blocks so a pixel tells which block was drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetDir.h"

// One opaque rectangle of a test picture; later blocks paint over earlier ones.
struct PictureBlock {
    SDL_Rect area;
    SDL_Color color;
};

// A w x h picture painted block by block over transparent black; the pixel format is the surface's the PNG is
// written from.
inline bool writePicture(const std::string& path, int w, int h, const std::vector<PictureBlock>& blocks,
                         Uint32 format = SDL_PIXELFORMAT_RGBA8888)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (surface == nullptr) return false;
    for (const PictureBlock& b : blocks) {
        SDL_FillRect(surface, &b.area, SDL_MapRGBA(surface->format, b.color.r, b.color.g, b.color.b, 255));
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// A width x height picture split into equal vertical strips, one per colour, left to right.
inline bool writeFramePicture(const std::string& path, int width, int height, const std::vector<SDL_Color>& frames,
                              Uint32 format = SDL_PIXELFORMAT_RGBA8888)
{
    const int frameWidth = width / static_cast<int>(frames.size());
    std::vector<PictureBlock> strips;
    for (size_t i = 0; i < frames.size(); ++i) {
        strips.push_back({{static_cast<int>(i) * frameWidth, 0, frameWidth, height}, frames[i]});
    }
    return writePicture(path, width, height, strips, format);
}

// A w x h picture cut into cellW x cellH cells numbered row by row, cell i painted colorOf(i); a last row
// cut short by the height is painted as far as it goes.
inline bool writeCellPicture(const std::string& path, int w, int h, int cellW, int cellH,
                             const std::function<SDL_Color(int)>& colorOf, Uint32 format = SDL_PIXELFORMAT_RGBA8888)
{
    const int columns = w / cellW;
    std::vector<PictureBlock> cells;
    for (int y = 0; y * cellH < h; ++y) {
        for (int x = 0; x < columns; ++x)
            cells.push_back({{x * cellW, y * cellH, cellW, cellH}, colorOf(y * columns + x)});
    }
    return writePicture(path, w, h, cells, format);
}

// A frame picture written over an asset of the scratch folder; the file is replaced first so a link to the real
// asset is cut rather than written through.
inline bool writeAssetPicture(const AssetDir& dir, const std::string& relative, int width, int height,
                              const std::vector<SDL_Color>& frames)
{
    dir.writeFile(relative, "");
    return writeFramePicture(dir.path(relative), width, height, frames);
}
