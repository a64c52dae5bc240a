#pragma once
// Where the pointer is on the drawn picture, also when the renderer scales that picture into a larger window.

#include <SDL.h>

// The pointer in the picture's own pixels at a mouse event: the window's pixels unless the event's window
// (or, without one, the window under the pointer) has a renderer with a layout size of its own.
void pointerPosition(const SDL_Event& e, int& x, int& y);

// While a spot is pinned, pointerPosition answers with it: a replayed session presses where the recorded
// player pressed, whatever the window replaying it. Null lets go.
void pinPointer(const SDL_Point* spot);
