// INI reader.
#include "platform/inifile.h"

#include <windows.h>

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback) {
  // A name without a folder would be looked up in the Windows folder, so make it absolute first.
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(file.c_str(), MAX_PATH, full, nullptr);
  const std::string path = length > 0 && length < MAX_PATH ? std::string(full, length) : file;

  std::string value(2048, '\0');
  for (;;) {
    const DWORD got = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value.data(),
                                               static_cast<DWORD>(value.size()), path.c_str());
    // A full buffer comes back as size - 1: the value may go on.
    if (got + 1 < value.size()) {
      value.resize(got);
      return value;
    }
    value.assign(value.size() * 2, '\0');
  }
}
