#pragma once
// Where each row of a picture shows anything: a layer blended over a moving sprite changes no pixel where it
// is wholly transparent, so it need not be drawn there, and neither need the sprite's own transparent pixels.
#include <SDL.h>

#include <vector>

class RowSpans {
public:
    // The spans of the pixels as uploaded: a pixel shows unless its alpha is 0 or, on a keyed surface, it
    // has the key's colour. Nothing is known (known() is false) for pixels of a kind this does not read.
    static RowSpans of(SDL_Surface* surface);
    // Counting up from the last row, the first row holding a transparent pixel (partly, or through the
    // colour key) ends the part that hides what is under it: the row after it, or 0 for a picture with no
    // transparent pixel. The surface's height for pixels of a kind this does not read.
    static int opaqueFromRow(SDL_Surface* surface);

    bool known() const { return !mRowRuns.empty(); }
    int rows() const { return known() ? static_cast<int>(mRowRuns.size()) - 1 : 0; }
    // The part of rect whose columns may show something in any of its rows; w is 0 when none does. Rows
    // outside the picture show nothing.
    SDL_Rect within(const SDL_Rect& rect) const;
    // The smallest rectangle holding everything that may show inside rect; w and h are 0 when nothing does.
    SDL_Rect bounds(const SDL_Rect& rect) const;

private:
    struct Run {
        int first; // the first column that shows
        int end;   // one past the last
    };
    // The columns of row y that show, clipped to [left, right): false when none does.
    bool shownIn(int y, int left, int right, int& from, int& to) const;

    // Row y's runs are mRuns[mRowRuns[y]] up to mRuns[mRowRuns[y + 1]], left to right.
    std::vector<int> mRowRuns;
    std::vector<Run> mRuns;
};
