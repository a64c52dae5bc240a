#pragma once
// Resizes a picture to the size it is drawn at by averaging the area each new pixel covers, so a window
// smaller than the art shows clean outlines instead of every other pixel (a picture drawn a little larger
// than its art gets the same treatment).
#include <SDL.h>

class PictureScaler {
public:
    // A grid of equal cells in the picture, each scaled on its own so that none bleeds into its neighbour.
    struct Cells {
        int width; // of one cell in the picture
        int height;
        int columns;
        int rows;
    };
    // Everything a shrink is made from besides the pixels: equal fits of one picture give equal pixels.
    struct Fit {
        Cells cells{0, 0, 0, 0};
        int cellWidth = 0; // of one cell in the result
        int cellHeight = 0;
        bool operator==(const Fit& o) const
        {
            return cells.width == o.cells.width && cells.height == o.cells.height &&
                   cells.columns == o.cells.columns && cells.rows == o.cells.rows && cellWidth == o.cellWidth &&
                   cellHeight == o.cellHeight;
        }
    };

    // Pure cyan (0, 255, 255) becomes transparent when keyed; colours are averaged premultiplied by their
    // alpha, so transparent pixels leave no dark or cyan fringe. The result is ARGB8888 with straight alpha,
    // cell (c, r) at (c * cellWidth, r * cellHeight); null (SDL's error set) when memory runs out.
    static SDL_Surface* scale(SDL_Surface* picture, bool keyCyan, const Cells& cells, int cellWidth, int cellHeight);
    static SDL_Surface* scale(SDL_Surface* picture, bool keyCyan, const Fit& fit)
    {
        return scale(picture, keyCyan, fit.cells, fit.cellWidth, fit.cellHeight);
    }
};
