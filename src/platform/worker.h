// Work beside a window, as a progress dialog runs it: the job runs on a thread of its own and
// owns what it touches, the window's thread alone touches the window, and the job's end reaches
// the window as one message, handled from the application's own loop. Between them, whatever
// the job shares under atomics: a count, a flag to stop.
#ifndef QUELMARO_PLATFORM_WORKER_H
#define QUELMARO_PLATFORM_WORKER_H

#include <windows.h>

#include <functional>
#include <thread>

class WorkBesideWindow {
 public:
  WorkBesideWindow() = default;
  ~WorkBesideWindow();  // waits for a job still running
  WorkBesideWindow(const WorkBesideWindow&) = delete;
  WorkBesideWindow& operator=(const WorkBesideWindow&) = delete;

  // Runs `job` on a thread of its own, which posts `done` to `window` when the job returns. False,
  // with nothing started, when the system could give no thread (out of memory or handles).
  bool Start(HWND window, UINT done, std::function<void()> job);

  // The window gives every `done` message here. The job's end can arrive inside a modal loop
  // that a handler entered (a box, a drag of the title bar, the system menu): it is handed back
  // once the application's own loop has it again. True when it is that time, and the thread has
  // ended: the window then reads the job's result.
  bool Ended(HWND window, UINT done, WPARAM wparam);

 private:
  std::thread thread_;
};

#endif
