// Display scale: the DPI a window is shown at, and what follows from it. The calls newer than
// Windows 7 are looked up at run time; without them, everything is at the system's DPI.
#ifndef QUELMARO_PLATFORM_DPI_H
#define QUELMARO_PLATFORM_DPI_H

#include <windows.h>

#include <functional>

#include "platform/handle.h"

// Pixels at 96 DPI (100 %), the scale layouts are written for.
constexpr UINT kBaseDpi = 96;

UINT SystemDpi();
// The DPI of the monitor `window` is on (Windows 8.1 and later); the system's on Windows 7 and 8.
UINT MonitorDpi(HWND window);
// The window's own DPI (its monitor's, for a per-monitor aware program on Windows 10); where
// that can't be asked (Windows 8.1, 10 before 1607), its monitor's.
UINT WindowDpi(HWND window);

// `pixels` at 96 DPI, at `dpi`, rounded to the nearest.
inline int ScaleForDpi(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kBaseDpi)); }

// A rectangle laid out in pixels at 96 DPI, at `dpi`: its edges are scaled and rounded, so that
// rectangles that touch at 96 DPI touch at every scale.
RECT ScaleRectForDpi(int left, int top, int width, int height, UINT dpi);

int SystemMetricForDpi(int index, UINT dpi);

// WM_GETDPISCALEDSIZE (Windows 10 1703), which the headers for Windows 7 don't have: the system
// asks a window, before a move to a monitor of `wparam` DPI, for the frame size it will want there.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// The frame around a client area of `width` by `height` for `window`'s styles, at `dpi`.
SIZE FrameSizeForClient(HWND window, int width, int height, UINT dpi);

// Gives `window` a client area of the size asked for, its frame as the system draws it at the
// window's DPI. Centred in `centre_in` (screen coordinates) when given; else it keeps its top
// left corner. Placing it may move it to a monitor of another scale, and the window lay itself
// out anew for that one (WM_DPICHANGED) before this returns: `still_current` then answers false,
// and the size asked for, the old scale's, is not pressed on it.
void SetClientSize(HWND window, int width, int height, const RECT* centre_in,
                   const std::function<bool()>& still_current = [] { return true; });

// The screen, and the work area (the screen less the taskbar) of the monitor `window` is on, or
// of the primary monitor for none.
RECT ScreenRect();
RECT WorkAreaOf(HWND window);

// The dialog's face (that of the font its resource made) at `points` for `dpi`; and the same,
// given to every control of the dialog.
UniqueFont DialogFontForDpi(HWND dialog, int points, UINT dpi);
UniqueFont SetDialogFontForDpi(HWND dialog, int points, UINT dpi);
// The point size a DIALOGEX resource names for its font: the layout's own, whatever the DPI.
int DialogFontPoints(HINSTANCE instance, int dialog);

// The icon resource `name` (of `instance`, or a system icon for nullptr) at `size` pixels, drawn
// from its nearest larger picture.
UniqueIcon LoadIconAtSize(HINSTANCE instance, LPCWSTR name, int size);

// A dialog that lays itself out again on WM_DPICHANGED: Windows 10's dialog manager must not
// rescale it, nor its controls' fonts, a second time.
void KeepDialogManagerScalingOff(HWND dialog);

#endif
