// Trying again while another program holds a file for a moment: an antivirus, an indexer, a
// backup, a browser writing a shortcut.
#ifndef QUELMARO_PLATFORM_PATIENCE_H
#define QUELMARO_PLATFORM_PATIENCE_H

#include <windows.h>

// Runs `step` until it succeeds, trying again for `patience_ms` while `held(error)` says that the
// failure's error is such a hold; ERROR_SUCCESS, or the system's error when it gives up.
template <typename Step, typename Held>
DWORD WithPatience(DWORD patience_ms, Step step, Held held) {
  const ULONGLONG until = GetTickCount64() + patience_ms;
  for (;;) {
    if (step()) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (!held(error) || GetTickCount64() > until) return error;
    Sleep(50);
  }
}

inline bool SharingViolation(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

#endif
