// Known folders.
#include "platform/documents.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/text.h"

std::string DocumentsFolder() {
  PWSTR path = nullptr;
  std::string documents;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) documents = Utf8(path);
  CoTaskMemFree(path);
  return documents;
}
