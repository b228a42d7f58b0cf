// The taskbar button's progress (Windows 7 and later), shown while a window works.
#ifndef QUELMARO_PLATFORM_TASKBAR_H
#define QUELMARO_PLATFORM_TASKBAR_H

#include <windows.h>

struct ITaskbarList3;

// Does nothing where the system has no such taskbar, or COM is not initialised on this thread.
class TaskbarProgress {
 public:
  TaskbarProgress() = default;
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  // Work of a length not known yet: the button's moving bar.
  void Busy(HWND window);
  void Done();

 private:
  ITaskbarList3* list_ = nullptr;
  HWND window_ = nullptr;
};

#endif
