// Prints what Windows' own check of a file's Authenticode signature (WinVerifyTrust, no UI, no
// revocation look-up) answers, as a hexadecimal HRESULT: 0x00000000 for a valid signature.
//   confianza FILE
#include <windows.h>
#include <softpub.h>
#include <wintrust.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: confianza FILE\n");
    return 2;
  }
  WINTRUST_FILE_INFO fichero{};
  fichero.cbStruct = sizeof fichero;
  fichero.pcwszFilePath = argv[1];
  WINTRUST_DATA datos{};
  datos.cbStruct = sizeof datos;
  datos.dwUIChoice = WTD_UI_NONE;
  datos.fdwRevocationChecks = WTD_REVOKE_NONE;
  datos.dwUnionChoice = WTD_CHOICE_FILE;
  datos.pFile = &fichero;
  datos.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID accion = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG resultado = WinVerifyTrust(nullptr, &accion, &datos);
  datos.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(nullptr, &accion, &datos);
  std::printf("0x%08lx\n", static_cast<unsigned long>(resultado));
  return 0;
}
