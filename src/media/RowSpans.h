#pragma once
// Where each row of a picture shows anything: a layer blended over a moving sprite changes no pixel where it
// is wholly transparent, so it need not be drawn there.
#include <SDL.h>

#include <vector>

class RowSpans {
public:
    // The spans of the pixels as uploaded: a pixel shows unless its alpha is 0 or, on a keyed surface, it
    // has the key's colour. Nothing is known (known() is false) for pixels of a kind this does not read.
    static RowSpans of(SDL_Surface* surface);

    bool known() const { return !mFirst.empty(); }
    int rows() const { return static_cast<int>(mFirst.size()); }
    // The part of rect whose columns may show something in any of its rows; w is 0 when none does. Rows
    // outside the picture show nothing.
    SDL_Rect within(const SDL_Rect& rect) const;

private:
    // Per row, the first column that shows and one past the last; equal when the row shows nothing.
    std::vector<int> mFirst;
    std::vector<int> mEnd;
};
