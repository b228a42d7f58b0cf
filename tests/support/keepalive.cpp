// Keeps a test prefix's desktop process up, on the test's display, for as long as the test runs,
// as a logged-on session has it: a hidden window that waits to be killed. Creates the file named
// by its argument once its window is made, which only a desktop that came up allows; ends with 1
// without it, when Wine's own wait for its desktop process ran out (on a busy machine), so that
// the caller can start it again.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR marker, int) {
  if (CreateWindowExA(0, "STATIC", "quelmaro-keepalive", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr) == nullptr) {
    return 1;
  }
  CloseHandle(CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
