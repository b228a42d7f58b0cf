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

// The time one walk may wait for holds, shared by every file it reads: a user who holds thousands
// of his shortcuts open costs the run a few seconds in all, not half a second each. Past it, each
// file is tried once.
class HoldBudget {
 public:
  explicit HoldBudget(DWORD total_ms) : left_ms_(total_ms) {}
  DWORD Left() const { return left_ms_; }
  template <typename Step, typename Held>
  DWORD WithPatience(DWORD patience_ms, Step step, Held held) {
    if (left_ms_ == 0) return step() ? ERROR_SUCCESS : GetLastError();
    const ULONGLONG start = GetTickCount64();
    const DWORD error = ::WithPatience(patience_ms < left_ms_ ? patience_ms : left_ms_, step, held);
    const ULONGLONG spent = GetTickCount64() - start;
    left_ms_ = spent < left_ms_ ? left_ms_ - static_cast<DWORD>(spent) : 0;
    return error;
  }

 private:
  DWORD left_ms_;
};

inline bool SharingViolation(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

#endif
