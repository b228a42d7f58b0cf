// The taskbar button's progress (Windows 7 and later), shown while a window works.
#ifndef QUELMARO_PLATFORM_TASKBAR_H
#define QUELMARO_PLATFORM_TASKBAR_H

#include <windows.h>
#include <shobjidl.h>

#include "platform/handle.h"

// The button can be told anything only once it exists, which the taskbar announces to the
// window with its message, and again when Explorer starts anew. Does nothing where the system
// has no such taskbar, or COM is not initialised on this thread.
class TaskbarProgress {
 public:
  explicit TaskbarProgress(HWND window = nullptr) : window_(window) {}
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  // The taskbar's message that the button was made. Let through to `window` even when the
  // program runs with more rights than Explorer (elevated), which would otherwise filter it.
  static UINT ButtonCreatedMessage();
  void Attach(HWND window);
  // On that message: the button is new, and shows what the window is doing.
  void ButtonCreated();

  // Work of a length not known yet: the button's moving bar; and its end.
  void Busy();
  void Done();

 private:
  void Show();

  HWND window_ = nullptr;
  UniqueCom<ITaskbarList3> list_;
  bool busy_ = false;
};

#endif
