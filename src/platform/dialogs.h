// The system's modal boxes: the save dialog and the standard error report.
#ifndef QUELMARO_PLATFORM_DIALOGS_H
#define QUELMARO_PLATFORM_DIALOGS_H

#include <windows.h>

#include <string>

#include "platform/errors.h"

// Remembers its own last confirmed name and filter from one showing to the next.
class SaveDialog {
 public:
  // `filter` pairs descriptions and patterns with '|': "HTML (*.html)|*.html|...".
  SaveDialog(const std::string& title, const std::string& filter, const std::string& default_extension);

  bool Execute(HWND owner);
  std::string FileName() const;
  DWORD FilterIndex() const { return filter_index_; }

 private:
  static constexpr std::size_t kLongestPath = 32768;

  std::wstring title_;
  std::wstring filter_;  // zero-separated, as the common dialog takes it
  std::wstring default_extension_;
  std::wstring file_name_;
  DWORD filter_index_ = 1;
};

// The system's own box with one OK button, an error's or an information's icon.
void ShowMessageBox(HWND owner, const std::string& title, const std::string& text, bool error);

// The system's box with "Yes" and "No", "No" the default; true for "Yes".
bool AskYesNo(HWND owner, const std::string& title, const std::string& text);

// Whether a box shown now could be seen and answered by a user.
bool DesktopIsInteractive();

// The report of a failure nobody handled: `text` with a period added where it needs one
// (WithClosingPeriod).
void ShowErrorReport(HWND owner, const std::string& title, const std::string& text);

#endif
