// Save dialog and message boxes.
#include "platform/dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/text.h"
#include "platform/window.h"
#include "resource.h"

SaveDialog::SaveDialog(const std::string& title, const std::string& filter, const std::string& default_extension)
    : title_(Wide(title)), filter_(Wide(filter + "||")), default_extension_(Wide(default_extension)) {
  std::replace(filter_.begin(), filter_.end(), L'|', L'\0');
}

bool SaveDialog::Execute(HWND owner) {
  // Room for the longest path the system takes, not just MAX_PATH.
  std::wstring chosen(kLongestPath, L'\0');
  file_name_.copy(chosen.data(), std::min(file_name_.size(), chosen.size() - 1));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter_.c_str();
  ofn.nFilterIndex = filter_index_;
  ofn.lpstrFile = chosen.data();
  ofn.nMaxFile = static_cast<DWORD>(chosen.size());
  ofn.lpstrTitle = title_.c_str();
  ofn.lpstrDefExt = default_extension_.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
  if (!GetSaveFileNameW(&ofn)) return false;
  file_name_.assign(chosen.c_str());
  filter_index_ = ofn.nFilterIndex;
  return true;
}

std::string SaveDialog::FileName() const { return Utf8(file_name_); }

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// An edit control's wrapping, so that a long path without spaces breaks too.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

struct MessageData {
  std::wstring title;
  MessageIcon icon;
  std::wstring text;
};

SIZE MeasureText(HWND control, const std::wstring& text, int max_width) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, max_width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kTextFormat | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{rect.right, std::max<LONG>(rect.bottom, 1)};
}

void LayOutMessage(HWND dialog, const MessageData& data) {
  HWND icon = GetDlgItem(dialog, IDC_MENSAJE_ICONO);
  HWND text = GetDlgItem(dialog, IDC_MENSAJE_TEXTO);
  HWND button = GetDlgItem(dialog, IDOK);
  const SIZE size = MeasureText(text, data.text, GetSystemMetrics(SM_CXSCREEN) / 2);
  const int text_left = kMargin + kIconSize + kMargin;
  const int body_height = std::max<int>(kIconSize, size.cy);
  const int client_width = std::max<int>(text_left + size.cx + kMargin, kButtonWidth + 2 * kMargin);
  const int client_height = kMargin + body_height + kMargin + kButtonHeight + kMargin;

  MoveWindow(icon, kMargin, kMargin, kIconSize, kIconSize, FALSE);
  MoveWindow(text, text_left, kMargin + (body_height - size.cy) / 2, size.cx, size.cy, FALSE);
  MoveWindow(button, (client_width - kButtonWidth) / 2, kMargin + body_height + kMargin, kButtonWidth, kButtonHeight,
             FALSE);
  CentreOnScreen(dialog, client_width, client_height);
}

INT_PTR CALLBACK MessageProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* data = reinterpret_cast<const MessageData*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      SetWindowTextW(dialog, data->title.c_str());
      const LPCWSTR icon = data->icon == MessageIcon::Error ? IDI_ERROR : IDI_INFORMATION;
      SendDlgItemMessageW(dialog, IDC_MENSAJE_ICONO, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
      LayOutMessage(dialog, *data);
      MessageBeep(data->icon == MessageIcon::Error ? MB_ICONHAND : MB_ICONASTERISK);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* data = reinterpret_cast<const MessageData*>(GetWindowLongPtrW(dialog, DWLP_USER));
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (data == nullptr || item->CtlID != IDC_MENSAJE_TEXTO) return FALSE;
      SetBkMode(item->hDC, TRANSPARENT);
      SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
      RECT rect = item->rcItem;
      DrawTextW(item->hDC, data->text.c_str(), static_cast<int>(data->text.size()), &rect, kTextFormat);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void ShowMessageDialog(HWND owner, const std::string& title, MessageIcon icon, const std::string& text) {
  MessageData data{Wide(title), icon, Wide(text)};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MENSAJE), owner, MessageProc,
                  reinterpret_cast<LPARAM>(&data));
}

std::string WithClosingPeriod(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ShowErrorReport(HWND owner, const std::string& title, const std::string& text) {
  MessageBoxW(owner, Wide(WithClosingPeriod(text)).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}
