// Display scale.
#include "platform/dpi.h"

#include <commctrl.h>

#include <string>

namespace {

// A function of `module` that may not exist on this Windows, typed as `Function`. A module the
// program has not loaded is loaded from the system's own folder, never from elsewhere.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  // GetModuleHandleW only finds a module already loaded and takes no reference to it.
  HMODULE handle = GetModuleHandleW(module);
  if (handle == nullptr) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // When the buffer is too small the call answers the size it needs, so a length of MAX_PATH or
    // more means that the folder was not written.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    // Loaded for the rest of the program, whose lookups keep the function.
    handle = LoadLibraryW((std::wstring(folder, length) + L"\\" + module).c_str());
  }
  if (handle == nullptr) return nullptr;
  // A function this Windows lacks comes back as null, which callers must test before they call it.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
using SetDialogControlDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);

// Windows 10 1703's values, which the headers for Windows 7 don't have.
constexpr int kDialogDisableAll = 0x0001;
constexpr int kControlDisableFontUpdate = 0x0001;
constexpr int kControlDisableRelayout = 0x0002;

// EnumChildWindows hands its callback one value of the caller's, so the function looked up travels
// in the LPARAM. The flags go in twice, as the mask of bits to change and as their new values.
BOOL CALLBACK KeepControlScalingOff(HWND control, LPARAM function) {
  reinterpret_cast<SetDialogControlDpiChangeBehaviorFn>(function)(
      control, kControlDisableFontUpdate | kControlDisableRelayout, kControlDisableFontUpdate | kControlDisableRelayout);
  return TRUE;
}

}  // namespace

UINT SystemDpi() {
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  // Without a usable answer from the screen, 96 DPI stands in, so callers never scale by zero.
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

UINT MonitorDpi(HWND window) {
  static const auto get_dpi_for_monitor = Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (get_dpi_for_monitor == nullptr ||
      FAILED(get_dpi_for_monitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) || y == 0) {
    return SystemDpi();
  }
  return y;
}

UINT WindowDpi(HWND window) {
  static const auto get_dpi_for_window = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  // A zero answer is a failure, as for an invalid window, and is treated like a missing function:
  // the monitor's DPI is asked next, and that falls back to the system's.
  const UINT dpi = get_dpi_for_window != nullptr ? get_dpi_for_window(window) : 0;
  return dpi != 0 ? dpi : MonitorDpi(window);
}

RECT ScaleRectForDpi(int left, int top, int width, int height, UINT dpi) {
  // The far edges are scaled, not the width and height. At 144 DPI, left 1 and width 1 give edges
  // 2 and 3, one pixel wide; scaling the width by itself would give 2 and overlap a neighbour that
  // starts at 2, scaled to 3.
  return RECT{ScaleForDpi(left, dpi), ScaleForDpi(top, dpi), ScaleForDpi(left + width, dpi), ScaleForDpi(top + height, dpi)};
}

int SystemMetricForDpi(int index, UINT dpi) {
  static const auto for_dpi = Lookup<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  return for_dpi != nullptr ? for_dpi(index, dpi) : GetSystemMetrics(index);
}

SIZE FrameSizeForClient(HWND window, int width, int height, UINT dpi) {
  static const auto adjust_for_dpi = Lookup<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  // The client area is put at the origin and the call moves the edges outward, leaving left and
  // top negative or zero. The frame's size is therefore the difference of the edges, not right and
  // bottom alone.
  RECT frame{0, 0, width, height};
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&frame, style, FALSE, ex_style, dpi);
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void SetClientSize(HWND window, int width, int height, const RECT* centre_in, const std::function<bool()>& still_current) {
  const SIZE frame = FrameSizeForClient(window, width, height, WindowDpi(window));
  RECT now;
  // Read before the first placing, so both placings use the same top left corner when no centring
  // is asked for.
  GetWindowRect(window, &now);
  int frame_width = frame.cx, frame_height = frame.cy;
  // Captures by reference: the second call sees the corrected frame size and, when centring, works
  // out the position again from it.
  const auto place = [&] {
    const int left = centre_in ? (centre_in->left + centre_in->right - frame_width) / 2 : now.left;
    const int top = centre_in ? (centre_in->top + centre_in->bottom - frame_height) / 2 : now.top;
    SetWindowPos(window, nullptr, left, top, frame_width, frame_height, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place();
  if (!still_current()) return;
  // Where the frame drawn is not the frame computed (a system that scales it otherwise), the
  // client area still gets its size.
  RECT client;
  GetClientRect(window, &client);
  if (client.right != width || client.bottom != height) {
    // GetClientRect's left and top are zero, so right and bottom are the size. If 400 was asked
    // for and the client area came out 396 wide, the frame grows by 4. The correction is made
    // once, not repeated until it fits.
    frame_width += width - client.right;
    frame_height += height - client.bottom;
    place();
  }
}

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

RECT WorkAreaOf(HWND window) {
  HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // If the monitor can't be described, the whole primary screen is answered, taskbar included.
  return GetMonitorInfoW(monitor, &info) ? info.rcWork : ScreenRect();
}

UniqueFont DialogFontForDpi(HWND dialog, int points, UINT dpi) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative height asks for the height of the characters, without the cell's internal leading,
  // which is what a point size means. With 72 points to the inch, 9 points are -12 at 96 DPI and
  // -18 at 144.
  font.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
  // Zero lets the system choose the width that suits the new height; the old width would distort
  // the face.
  font.lfWidth = 0;
  return UniqueFont(CreateFontIndirectW(&font));
}

// WM_SETFONT does not copy the font, so the caller must keep the returned owner for as long as the
// controls use it. The dialog itself is not sent the font, only its direct children are.
UniqueFont SetDialogFontForDpi(HWND dialog, int points, UINT dpi) {
  UniqueFont font = DialogFontForDpi(dialog, points, dpi);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
  }
  return font;
}

int DialogFontPoints(HINSTANCE instance, int dialog) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(dialog), MAKEINTRESOURCEW(5));  // RT_DIALOG
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(instance, found)));
  // A DIALOGEX template has 0xFFFF as its second word. A resource that was not found ends here
  // too, as a null pointer.
  if (words == nullptr || words[1] != 0xFFFF) return 8;  // not a DIALOGEX: the system's own size
  std::size_t at = 13;  // past the fixed header's 26 bytes
  for (int field = 0; field < 3; ++field) {  // menu, class (none, an ordinal or a name), title
    // An ordinal is 0xFFFF and one word more, hence the step of 2. The title is always text, so it
    // is left to the last branch, which goes past its terminating zero; an empty title takes one
    // word.
    if (field < 2 && words[at] == 0xFFFF) {
      at += 2;
    } else if (field < 2 && words[at] == 0) {
      ++at;
    } else {
      while (words[at++] != 0) {
      }
    }
  }
  // In a template that names a font, the point size is the word right after the title.
  return words[at];
}

UniqueIcon LoadIconAtSize(HINSTANCE instance, LPCWSTR name, int size) {
  // Common controls 6, which the manifest asks for, has it from Windows Vista on.
  static const auto scale_down = Lookup<LoadIconWithScaleDownFn>(L"comctl32.dll", "LoadIconWithScaleDown");
  HICON icon = nullptr;
  if (scale_down != nullptr && SUCCEEDED(scale_down(instance, name, size, size, &icon))) return UniqueIcon(icon);
  // Reached when the scaling function is absent or fails; an icon from a module can still be
  // loaded at the size asked for.
  if (instance != nullptr) return UniqueIcon(static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, size, size, 0)));
  // A system icon is shared and can't be loaded at another size as it is: a copy of our own can.
  return UniqueIcon(static_cast<HICON>(CopyImage(LoadIconW(nullptr, name), IMAGE_ICON, size, size, 0)));
}

void KeepDialogManagerScalingOff(HWND dialog) {
  static const auto dialog_behavior = Lookup<SetDialogDpiChangeBehaviorFn>(L"user32.dll", "SetDialogDpiChangeBehavior");
  static const auto control_behavior =
      Lookup<SetDialogControlDpiChangeBehaviorFn>(L"user32.dll", "SetDialogControlDpiChangeBehavior");
  // The dialog and its controls have separate switches, each looked up by itself; where Windows
  // lacks one, that step is skipped.
  if (dialog_behavior != nullptr) dialog_behavior(dialog, kDialogDisableAll, kDialogDisableAll);
  if (control_behavior != nullptr) {
    // Goes through nested child windows as well, not just the dialog's direct children. Controls
    // created later are not covered.
    EnumChildWindows(dialog, KeepControlScalingOff, reinterpret_cast<LPARAM>(control_behavior));
  }
}
