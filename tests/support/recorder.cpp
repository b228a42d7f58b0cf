// Stands in for the browser: appends the command line it was started with, less its own name, to
// the file named by QUELMARO_RECORDER_LOG, in UTF-8, so tests see what the shell was asked to open.
#include <windows.h>

#include <string>

#include "platform/text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t log[MAX_PATH];
  if (GetEnvironmentVariableW(L"QUELMARO_RECORDER_LOG", log, MAX_PATH) == 0) return 1;
  const wchar_t* arguments = GetCommandLineW();
  if (*arguments == L'"') {
    arguments = wcschr(arguments + 1, L'"');
    arguments = arguments ? arguments + 1 : L"";
  } else {
    while (*arguments != L'\0' && *arguments != L' ' && *arguments != L'\t') ++arguments;
  }
  while (*arguments == L' ' || *arguments == L'\t') ++arguments;
  HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::string line = Utf8(arguments) + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
