// Work beside a window.
#include "platform/worker.h"

#include <system_error>
#include <utility>

#include "platform/application.h"

namespace {

// `done`'s wParam: posted by the thread, then sent again from the application's loop.
constexpr WPARAM kPosted = 0;
constexpr WPARAM kInMainLoop = 1;

}  // namespace

WorkBesideWindow::~WorkBesideWindow() {
  if (thread_.joinable()) thread_.join();
}

bool WorkBesideWindow::Start(HWND window, UINT done, std::function<void()> job) {
  // A thread whose job has returned stays joinable, and assigning over it would end the program. A
  // job still running holds the caller here.
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread([window, done, job = std::move(job)] {
      job();
      PostMessageW(window, done, kPosted, 0);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool WorkBesideWindow::Ended(HWND window, UINT done, WPARAM wparam) {
  if (wparam == kPosted) {
    RunInMainLoop([window, done] {
      // The window may have been destroyed before the loop gets to this.
      if (IsWindow(window)) SendMessageW(window, done, kInMainLoop, 0);
    });
    return false;
  }
  // Posting was the job thread's last step, so this wait is short.
  if (thread_.joinable()) thread_.join();
  return true;
}
