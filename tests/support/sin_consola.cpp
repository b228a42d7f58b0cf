// Starts a program the way Explorer, a shortcut or the Run box starts it: with no console to
// borrow and no standard streams. Waits for it and exits with its exit code.
//   sin_consola PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cwchar>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The rest of this program's own command line, after its name.
  const wchar_t* resto = GetCommandLineW();
  if (*resto == L'"') {
    resto = wcschr(resto + 1, L'"');
    resto = resto ? resto + 1 : L"";
  } else {
    while (*resto != L'\0' && *resto != L' ' && *resto != L'\t') ++resto;
  }
  while (*resto == L' ' || *resto == L'\t') ++resto;
  std::wstring linea(resto);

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
