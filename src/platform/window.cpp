// Control text.
#include "platform/window.h"

#include <commctrl.h>

#include "platform/handle.h"
#include "platform/text.h"

// DT_CALCRECT makes DrawTextW draw nothing and only fit the rectangle to the text. As it starts at
// 0,0, its right and bottom edges are the width and height.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text, UINT format, int width) {
  const WindowDc dc(window);
  HGDIOBJ old = SelectObject(dc.Get(), font);
  RECT rect{0, 0, width, 0};
  DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  // A font still selected into a device context can't be deleted, so the earlier one goes back
  // first.
  SelectObject(dc.Get(), old);
  return SIZE{rect.right, rect.bottom};
}

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length asked for leaves out the closing null, hence one more; the second call's count
    // trims it off again. An 8-character path gets room for 9 and ends at 8.
    std::wstring path(static_cast<std::size_t>(DragQueryFileW(drop, i, nullptr, 0)) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(Utf8(path));
  }
  DragFinish(drop);
  return paths;
}

void RepaintAll(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // The clipboard takes only movable global memory, and CF_UNICODETEXT ends at a null: "ab" needs
  // 6 bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool copied = false;
  if (auto* data = static_cast<wchar_t*>(memory != nullptr ? GlobalLock(memory) : nullptr)) {
    text.copy(data, text.size());
    data[text.size()] = L'\0';
    GlobalUnlock(memory);
    copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  }
  if (!copied && memory != nullptr) GlobalFree(memory);  // the clipboard owns it once it took it
  CloseClipboard();
  return copied;
}

std::wstring Control::WideText() const {
  // The length reported can exceed the real one, so the count actually copied sets the final size.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string Control::Text() const { return Utf8(WideText()); }

void Control::SetText(const std::string& text) const { SetWindowTextW(hwnd_, Wide(text).c_str()); }

std::string ResourceString(UINT id) {
  const wchar_t* text = nullptr;  // read-only, straight from the resource
  // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the resource
  // itself. That text need not end in a null, so only `length` bounds it.
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? Utf8(std::wstring_view(text, static_cast<std::size_t>(length))) : std::string();
}

bool OpenWithShell(HWND owner, const std::string& file) {
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, Wide(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // The result is no real handle: values up to 32 are error codes.
  return result > 32;
}

HWND CreateToolTips(HWND owner, const std::vector<std::pair<HWND, std::string>>& tips) {
  HWND tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  for (const auto& [control, text] : tips) {
    std::wstring wide = Wide(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // `uId` is then read as the control's handle, and the tooltip watches that control's mouse
    // messages itself, so the dialog relays none.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // Setting a maximum width also lets a tip take several lines, here wrapped at 400 pixels.
  SendMessageW(tooltips, TTM_SETMAXTIPWIDTH, 0, 400);
  return tooltips;
}
