#pragma once
// Where the pointer is on the drawn picture, also when the renderer scales that picture into a larger window.

// The pointer in the picture's own pixels: the window's pixels unless the renderer has a layout size of its own.
void pointerPosition(int& x, int& y);
