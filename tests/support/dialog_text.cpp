// Waits for a message box of another program on this desktop, prints its texts (UTF-8, one per
// line) and presses its button, as a user would read it and press Enter.
//   dialog_text [SECONDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"

namespace {

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (lstrcmpW(kind, L"#32770") != 0 || !IsWindowVisible(window) || process == GetCurrentProcessId()) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  const std::wstring text = TextOf(child);
  if (!text.empty()) std::printf("%s\n", Utf8(text).c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD seconds = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 60;
  HWND box = nullptr;
  for (DWORD waited = 0; box == nullptr && waited < seconds * 10; ++waited) {
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) Sleep(100);
  }
  if (box == nullptr) {
    std::fprintf(stderr, "no message box appeared\n");
    return 1;
  }
  std::printf("%s\n", Utf8(TextOf(box)).c_str());
  EnumChildWindows(box, PrintText, 0);
  std::fflush(stdout);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return 0;
}
