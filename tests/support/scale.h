// What a window must look like at a display scale: the layout resource scaled, every text inside
// its control, measured with the control's own font; and screenshots to keep.
#ifndef QUELMARO_TESTS_SCALE_H
#define QUELMARO_TESTS_SCALE_H

#include <windows.h>

#include <string>

// The rectangle of `control` in its parent's client coordinates.
RECT ClientRectOf(HWND control);

// Every rectangle of the main window's layout resource, scaled for `dpi`, and every text fitting
// its control in the same face and point size as at 96 DPI.
void ExpectMainWindowAt(HWND window, UINT dpi);

// The program's message box at `dpi`: its text, button and icon fit their places.
void ExpectMessageBoxAt(HWND box, UINT dpi, const std::string& text);

// The window as it stands on the screen, saved as a PNG named `name` beside the end-to-end
// test's screenshots.
void SaveScreenshot(HWND window, const std::string& name);

#endif
