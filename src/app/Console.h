#pragma once
// The console window the game was started from, hidden at once where the platform has one.

// Windows hides the console window; elsewhere there is none and this does nothing.
void hideConsoleWindow();
