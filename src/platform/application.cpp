// Message loop.
#include "platform/application.h"

#include <vector>

namespace {

bool ModifierDown() {
  // GetKeyState sets the sign bit of its SHORT for a key that is down, so the OR of the three is
  // negative when at least one is.
  return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) < 0;
}

thread_local std::vector<std::function<void()>> gWaiting;

void RunWaitingTasks() {
  while (!gWaiting.empty()) {
    std::vector<std::function<void()>> tasks;
    // Emptied by a swap before the tasks run: a task may queue another, and growing the vector
    // being iterated would invalidate the loop. The outer loop picks the new one up.
    tasks.swap(gWaiting);
    for (const std::function<void()>& task : tasks) task();
  }
}

}  // namespace

void RunInMainLoop(std::function<void()> task) { gWaiting.push_back(std::move(task)); }

void Application::Handle(HWND main_window, MSG& message) {
  // Esc cancels only on its own: Shift+Esc or Ctrl+Esc press nothing.
  const bool modified_escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && ModifierDown();
  if (!IsWindow(main_window) || modified_escape || !IsDialogMessageW(main_window, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  RunWaitingTasks();
}

int Application::Run(HWND main_window) const {
  MSG message;
  while (IsWindow(main_window)) {
    RunWaitingTasks();
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // 0 is WM_QUIT, whose wParam is the exit code; -1 is a failure, which ends the loop with 1.
    if (got <= 0) return got == 0 ? static_cast<int>(message.wParam) : 1;
    Handle(main_window, message);
  }
  return 0;
}
