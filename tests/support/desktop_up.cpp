// Starts a test prefix's desktop process on the test's display, as a logged-on session has it,
// before the test runs: a program that later runs with no display then finds it up.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  DestroyWindow(CreateWindowExA(0, "STATIC", "quelmaro-desktop-up", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  return 0;
}
