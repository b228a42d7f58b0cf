// A control of a dialog: one window handle, owned by its dialog, never by this wrapper. Its text
// is UTF-8 on this side and UTF-16 on the system's.
#ifndef QUELMARO_PLATFORM_WINDOW_H
#define QUELMARO_PLATFORM_WINDOW_H

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

// An edit control's wrapping, so that a long path without spaces breaks too.
constexpr UINT kWrappedText = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

// The size `text` takes drawn in `window` with `font`, by DrawText's `format`, wrapping at `width`
// where the format wraps.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text, UINT format, int width = 0);

// The paths of what was dropped on a window (WM_DROPFILES), in the order given; lets go of `drop`.
std::vector<std::string> DroppedPaths(HDROP drop);

// Paints `window` and every control in it anew: a dialog clips its children, so invalidating it
// alone leaves a moved control's old and new places as they were.
void RepaintAll(HWND window);

// Puts `text` on the clipboard as Unicode text, for `owner`.
bool CopyToClipboard(HWND owner, const std::wstring& text);

// The program's string resource `id`; empty where there is none.
std::string ResourceString(UINT id);

// Hands `file` (or an address) to the shell, which opens it with the program associated with it;
// false when the shell could not.
bool OpenWithShell(HWND owner, const std::string& file);

// A tooltip window for `owner` that shows each control's text when the pointer rests on it,
// whether its parent shows hints or not.
HWND CreateToolTips(HWND owner, const std::vector<std::pair<HWND, std::string>>& tips);

class Control {
 public:
  Control() = default;
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}

  HWND Handle() const { return hwnd_; }
  int Id() const { return GetDlgCtrlID(hwnd_); }
  std::string Text() const;
  std::wstring WideText() const;
  void SetText(const std::string& text) const;
  bool Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetChecked(bool checked) const { SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
  // Through the dialog, so that the default-button look follows the focus.
  void Focus() const { SendMessageW(GetParent(hwnd_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd_), TRUE); }

 private:
  HWND hwnd_ = nullptr;
};

#endif
