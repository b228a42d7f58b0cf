// Prints what a shortcut (.lnk) points at, as the shell reads it: its target, its working folder
// and where its icon comes from, one per line, in UTF-8.
//   lnk_target SHORTCUT
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "platform/text.h"

int main() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 2) {
    std::fprintf(stderr, "usage: lnk_target SHORTCUT\n");
    return 2;
  }
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))) ||
      FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
      FAILED(file->Load(arguments[1], STGM_READ))) {
    std::fprintf(stderr, "cannot read the shortcut\n");
    return 1;
  }
  wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {}, icon[MAX_PATH] = {};
  int index = 0;
  link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  link->GetWorkingDirectory(folder, MAX_PATH);
  link->GetIconLocation(icon, MAX_PATH, &index);
  std::printf("%s\n%s\n%s\n", Utf8(target).c_str(), Utf8(folder).c_str(), Utf8(icon).c_str());
  file->Release();
  link->Release();
  CoUninitialize();
  return 0;
}
