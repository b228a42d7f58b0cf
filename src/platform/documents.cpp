// Known folders.
#include "platform/documents.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/handle.h"
#include "platform/text.h"

std::string DocumentsFolder() {
  PWSTR path = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path);
  const UniqueCoTaskMem owner(path);  // freed even on failure, as the call asks
  return SUCCEEDED(found) ? Utf8(path) : std::string();
}
