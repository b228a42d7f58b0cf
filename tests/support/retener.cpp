// Holds a file open with no sharing, as Windows holds a logged-on user's NTUSER.DAT: makes the file
// named second once it holds it, and lets go and ends once the third appears.
//   retener FILE READY_FILE STOP_FILE
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int cuantos = 0;
  LPWSTR* argumentos = CommandLineToArgvW(GetCommandLineW(), &cuantos);
  if (argumentos == nullptr || cuantos != 4) return 254;
  HANDLE retenido = CreateFileW(argumentos[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (retenido == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(CreateFileW(argumentos[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  for (int i = 0; i < 6000 && GetFileAttributesW(argumentos[3]) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
  CloseHandle(retenido);
  LocalFree(argumentos);
  return 0;
}
