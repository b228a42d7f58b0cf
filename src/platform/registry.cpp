// Registry reader.
#include "platform/registry.h"

#include <windows.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/text.h"

namespace {

std::wstring Expand(const std::wstring& text) {
  std::wstring out(text.size() + 1, L'\0');
  for (;;) {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
    if (needed == 0) return text;
    if (needed <= out.size()) {
      out.resize(needed - 1);
      return out;
    }
    out.assign(needed, L'\0');
  }
}

}  // namespace

namespace {

std::string ReadString(HKEY root, const std::string& key, const std::string& value) {
  UniqueHkey hkey;
  if (RegOpenKeyExW(root, Wide(key).c_str(), 0, KEY_READ, hkey.Put()) != ERROR_SUCCESS) return {};

  const std::wstring name = Wide(value);
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &type, nullptr, &size);
  std::string data;
  while (result == ERROR_SUCCESS && size > 0) {
    data.assign(size, '\0');
    result = RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_MORE_DATA) {
      result = ERROR_SUCCESS;  // the value grew between the two calls
      continue;
    }
    data.resize(size);
    break;
  }
  if (result != ERROR_SUCCESS || data.empty()) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw ERegistryException(value, type);

  // UTF-16 units; an odd last byte is not a character.
  std::wstring text(data.size() / 2, L'\0');
  std::copy(data.data(), data.data() + text.size() * 2, reinterpret_cast<char*>(text.data()));
  text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
  return Utf8(type == REG_EXPAND_SZ ? Expand(text) : text);
}

}  // namespace

std::string ReadUserString(const std::string& key, const std::string& value) {
  return ReadString(HKEY_CURRENT_USER, key, value);
}

std::string ReadMachineString(const std::string& key, const std::string& value) {
  return ReadString(HKEY_LOCAL_MACHINE, key, value);
}
