// Runs a command line the way Explorer, a shortcut or the Run box runs one: with no console to
// borrow and no standard streams. Waits for the program and exits with its exit code.
//   sin_consola "COMMAND LINE"
#include <windows.h>
#include <shellapi.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int cuantos = 0;
  LPWSTR* argumentos = CommandLineToArgvW(GetCommandLineW(), &cuantos);
  if (argumentos == nullptr || cuantos != 2) return 254;
  std::wstring linea(argumentos[1]);
  LocalFree(argumentos);

  FreeConsole();
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESTDHANDLES;  // all three null: nothing to write to
  PROCESS_INFORMATION proceso{};
  if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &inicio,
                      &proceso)) {
    return 255;
  }
  WaitForSingleObject(proceso.hProcess, INFINITE);
  DWORD codigo = 255;
  GetExitCodeProcess(proceso.hProcess, &codigo);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return static_cast<int>(codigo);
}
