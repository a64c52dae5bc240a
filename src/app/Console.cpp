/*
 * Hides the process's console through Win32; other builds get an empty body.
 */
#include "app/Console.h"

#ifdef _WIN32
#include <windows.h>
#endif

void hideConsoleWindow()
{
#ifdef _WIN32
    ShowWindow(GetConsoleWindow(), SW_HIDE);
#endif
}
