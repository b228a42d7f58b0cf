// Registry reader.
#include "platform/registry.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/handle.h"

namespace {

std::string Expand(const std::string& text) {
  std::string out(text.size() + 1, '\0');
  for (;;) {
    const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
    if (needed == 0) return text;
    if (needed <= out.size()) {
      out.resize(needed - 1);
      return out;
    }
    out.assign(needed, '\0');
  }
}

}  // namespace

std::string ReadUserString(const std::string& key, const std::string& value) {
  UniqueHkey hkey;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, hkey.Put()) != ERROR_SUCCESS) return {};

  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExA(hkey.Get(), value.c_str(), nullptr, &type, nullptr, &size);
  std::string data;
  while (result == ERROR_SUCCESS && size > 0) {
    data.assign(size, '\0');
    result = RegQueryValueExA(hkey.Get(), value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_MORE_DATA) {
      result = ERROR_SUCCESS;  // the value grew between the two calls
      continue;
    }
    data.resize(size);
    break;
  }
  if (result != ERROR_SUCCESS || data.empty()) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw ERegistryException("Invalid data type for '" + value + "'");

  data.resize(data.find('\0') == std::string::npos ? data.size() : data.find('\0'));
  return type == REG_EXPAND_SZ ? Expand(data) : data;
}
