#pragma once
// Tells which line a text texture holds by its pixels: two lines of one size ("Score : 6", "Score : 8") differ.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "media/UTexture.h"

// Draws `texture` and the line `text`, rendered afresh with SDL_ttf in `font` and `color`, each alone at its
// own size on a white target of `renderer` (the texture's own), and compares them pixel for pixel.
// A texture shrunk for a smaller window is compared with the line averaged down to its drawn size instead.
// Returns "" when they match, else what differs. The renderer's current target and contents are kept.
std::string textDifference(SDL_Renderer* renderer, const UTexture& texture, TTF_Font* font, const std::string& text,
                           SDL_Color color);
