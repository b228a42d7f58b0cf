// Save dialog and the standard error report.
#include "platform/dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "platform/text.h"

SaveDialog::SaveDialog(const std::string& title, const std::string& filter, const std::string& default_extension)
    : title_(Wide(title)), filter_(Wide(filter + "||")), default_extension_(Wide(default_extension)) {
  // "HTML (*.html)|*.html" with the added "||" becomes two zero-ended strings and one more zero.
  // That empty string is where the dialog stops reading the list.
  std::replace(filter_.begin(), filter_.end(), L'|', L'\0');
}

bool SaveDialog::Execute(HWND owner) {
  // Room for the longest path the system takes, not just MAX_PATH.
  std::wstring chosen(kLongestPath, L'\0');
  // The last confirmed name is offered again. At most size - 1 units are copied, so the zero at
  // the end of the buffer survives.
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
  // Cancel and failure both leave here, before either member is changed, so the earlier name and
  // filter stay.
  if (!GetSaveFileNameW(&ofn)) return false;
  // Taken through c_str() to stop at the first zero; assigning the whole string would keep all
  // 32768 units.
  file_name_.assign(chosen.c_str());
  filter_index_ = ofn.nFilterIndex;
  return true;
}

std::string SaveDialog::FileName() const { return Utf8(file_name_); }


void ShowMessageBox(HWND owner, const std::string& title, const std::string& text, bool error) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

bool AskYesNo(HWND owner, const std::string& title, const std::string& text) {
  // Only an explicit "Yes" counts: a box that could not be shown answers 0 and so reads as "No".
  return MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ShowErrorReport(HWND owner, const std::string& title, const std::string& text) {
  ShowMessageBox(owner, title, WithClosingPeriod(text), true);
}

// A service's window station, or any other that no user sees, lacks WSF_VISIBLE.
bool DesktopIsInteractive() {
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  return station != nullptr &&
         GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
         (flags.dwFlags & WSF_VISIBLE) != 0;
}
