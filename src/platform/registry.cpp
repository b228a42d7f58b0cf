// Registry reader.
#include "platform/registry.h"

#include <windows.h>

#include <algorithm>

#include "platform/buffer.h"
#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/text.h"

namespace {

std::wstring Expand(const std::wstring& text) {
  const std::wstring out = GrowToFit<wchar_t>(text.size() + 1, [&](wchar_t* buffer, DWORD size) -> DWORD {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), buffer, size);
    return needed != 0 && needed <= size ? needed - 1 : needed;  // it counts the terminator
  });
  return out.empty() ? text : out;
}

std::optional<RegistryValue> ReadValue(HKEY root, const std::string& key, const std::string& value) {
  UniqueHkey hkey;
  if (RegOpenKeyExW(root, Wide(key).c_str(), 0, KEY_READ, hkey.Put()) != ERROR_SUCCESS) return std::nullopt;

  const std::wstring name = Wide(value);
  RegistryValue read;
  DWORD size = 0;
  if (RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &read.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  // The value may grow between two calls; each asks again.
  read.data = GrowToFit<char>(size + 1, [&](char* buffer, DWORD room) -> DWORD {
    DWORD got = room;
    const LONG result =
        RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &read.type, reinterpret_cast<BYTE*>(buffer), &got);
    if (result == ERROR_MORE_DATA) return std::max<DWORD>(got, room + 1);
    return result == ERROR_SUCCESS ? got : 0;
  });
  return read;
}

// UTF-16 units; an odd last byte is not a character.
std::wstring WideText(const std::string& data) {
  std::wstring text(data.size() / 2, L'\0');
  std::copy(data.data(), data.data() + text.size() * 2, reinterpret_cast<char*>(text.data()));
  text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
  return text;
}

std::string ReadString(HKEY root, const std::string& key, const std::string& value) {
  const std::optional<RegistryValue> read = ReadValue(root, key, value);
  if (!read || read->data.empty()) return {};
  if (read->type != REG_SZ && read->type != REG_EXPAND_SZ) throw ERegistryException(value, read->type);
  const std::wstring text = WideText(read->data);
  return Utf8(read->type == REG_EXPAND_SZ ? Expand(text) : text);
}

}  // namespace

std::string ReadUserString(const std::string& key, const std::string& value) {
  return ReadString(HKEY_CURRENT_USER, key, value);
}

std::string ReadMachineString(const std::string& key, const std::string& value) {
  return ReadString(HKEY_LOCAL_MACHINE, key, value);
}

std::optional<RegistryValue> ReadUserValue(const std::string& key, const std::string& value) {
  return ReadValue(HKEY_CURRENT_USER, key, value);
}

std::optional<std::string> TextOf(const RegistryValue& value) {
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return std::nullopt;
  const std::wstring text = WideText(value.data);
  if (text.empty()) return std::nullopt;
  return Utf8(text);
}
