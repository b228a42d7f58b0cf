// Message loop.
#include "platform/application.h"

namespace {

bool ModifierDown() {
  return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) < 0;
}

}  // namespace

void Application::Handle(HWND main_window, MSG& message) {
  // Esc cancels only on its own: Shift+Esc or Ctrl+Esc press nothing.
  const bool modified_escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && ModifierDown();
  if (IsWindow(main_window) && !modified_escape && IsDialogMessageW(main_window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int Application::Run(HWND main_window) const {
  MSG message;
  while (IsWindow(main_window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) return got == 0 ? static_cast<int>(message.wParam) : 1;
    Handle(main_window, message);
  }
  return 0;
}

void Application::ProcessMessages(HWND main_window) const {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Handle(main_window, message);
  }
}
