// Standard streams.
#include "platform/console.h"

#include <windows.h>

#include "base/utf8.h"
#include "platform/text.h"

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A window program gets no console of its own: it borrows the one it was started from, unless
// its streams were redirected, which a script's capture does.
HANDLE Handle(StandardStream stream) {
  // Tried once per process, on the first call for either stream, and the answer is kept. One
  // usable stream is enough to leave the parent's console alone; the other then stays without a
  // handle.
  static const bool attached = [] {
    if (Usable(GetStdHandle(STD_OUTPUT_HANDLE)) || Usable(GetStdHandle(STD_ERROR_HANDLE))) return false;
    return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
  }();
  const DWORD which = stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  HANDLE handle = GetStdHandle(which);
  if (!Usable(handle) && attached) {
    handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    // Stored as the process's standard handle, so the next call gets it from GetStdHandle and does
    // not open the console again. For the same reason it is not closed here.
    if (Usable(handle)) SetStdHandle(which, handle);
  }
  return Usable(handle) ? handle : nullptr;
}

}  // namespace

bool CanWrite(StandardStream stream) { return Handle(stream) != nullptr; }

void WriteLine(StandardStream stream, const std::string& text) {
  HANDLE handle = Handle(stream);
  if (handle == nullptr) return;
  DWORD mode = 0;
  DWORD written = 0;
  // Succeeds only on a console handle, which is how a console is told from a file or a pipe.
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring line = Wide(text) + L"\r\n";
    WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  } else {
    const std::string line = ValidUtf8(text) + "\r\n";
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}
