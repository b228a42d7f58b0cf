// Control text.
#include "platform/window.h"

#include "platform/text.h"

SIZE TextExtent(HWND window, HFONT font, const std::wstring& text, UINT format, int width) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  RECT rect{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{rect.right, rect.bottom};
}

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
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
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string Control::Text() const { return Utf8(WideText()); }

void Control::SetText(const std::string& text) const { SetWindowTextW(hwnd_, Wide(text).c_str()); }
