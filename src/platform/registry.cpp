// Registry reader.
#include "platform/registry.h"

#include <windows.h>

#include <algorithm>

#include "platform/buffer.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/text.h"

namespace {

// Both machine roots give the same key; what sets them apart is the view that Open adds.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::Users: return HKEY_USERS;
    case RegistryRoot::Machine:
    case RegistryRoot::MachineSystemView: return HKEY_LOCAL_MACHINE;
  }
  return HKEY_CURRENT_USER;
}

// Hands back the system's code untouched, which OpenableRegistryKey passes on. KEY_WOW64_64KEY
// makes a 32-bit program see the 64-bit keys instead of WOW6432Node.
LONG Open(RegistryRoot root, const std::string& key, UniqueHkey& hkey) {
  const REGSAM view = root == RegistryRoot::MachineSystemView ? KEY_WOW64_64KEY : 0;
  return RegOpenKeyExW(RootKey(root), Wide(key).c_str(), 0, KEY_READ | view, hkey.Put());
}

// UTF-16 units; an odd last byte is not a character.
std::wstring WideText(const std::string& data) {
  // Seven bytes give three units.
  std::wstring text(data.size() / 2, L'\0');
  // Copied as bytes, because the string's data need not be aligned for wchar_t.
  std::copy(data.data(), data.data() + text.size() * 2, reinterpret_cast<char*>(text.data()));
  // The registry doesn't ensure that a string ends in a zero, nor that it has only one; the text
  // stops at the first, or at the end of the data.
  text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
  return text;
}

std::string ReadString(RegistryRoot root, const std::string& key, const std::string& value) {
  const std::optional<RegistryValue> read = ReadRegistryValue(root, key, value);
  // Tested before the type, so a value without data gives an empty string whatever its type, and
  // doesn't throw.
  if (!read || read->data.empty()) return {};
  if (read->type != REG_SZ && read->type != REG_EXPAND_SZ) throw ERegistryException(value, read->type);
  const std::string text = Utf8(WideText(read->data));
  return read->type == REG_EXPAND_SZ ? ExpandEnvironment(text) : text;
}

}  // namespace

std::optional<RegistryValue> ReadRegistryValue(RegistryRoot root, const std::string& key, const std::string& value) {
  UniqueHkey hkey;
  if (Open(root, key, hkey) != ERROR_SUCCESS) return std::nullopt;
  const std::wstring name = Wide(value);
  RegistryValue read;
  DWORD size = 0;
  // Asks for the type and size alone; the data comes with the next query.
  if (RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &read.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  // The value may grow between two calls; each asks again.
  read.data = GrowToFit<char>(size + 1, [&](char* buffer, DWORD room) -> DWORD {
    DWORD got = room;
    const LONG result =
        RegQueryValueExW(hkey.Get(), name.c_str(), nullptr, &read.type, reinterpret_cast<BYTE*>(buffer), &got);
    // More than `room` in any case, so it can't pass for a size that fitted: with room for 11
    // bytes and a value grown to 20, it returns 20.
    if (result == ERROR_MORE_DATA) return std::max<DWORD>(got, room + 1);
    return result == ERROR_SUCCESS ? got : 0;
  });
  return read;
}

std::string ReadUserString(const std::string& key, const std::string& value) {
  return ReadString(RegistryRoot::CurrentUser, key, value);
}

std::string ReadMachineString(const std::string& key, const std::string& value) {
  return ReadString(RegistryRoot::Machine, key, value);
}

unsigned long OpenableRegistryKey(RegistryRoot root, const std::string& key) {
  UniqueHkey hkey;
  return static_cast<unsigned long>(Open(root, key, hkey));
}

std::vector<std::string> RegistrySubkeys(RegistryRoot root, const std::string& key) {
  std::vector<std::string> names;
  UniqueHkey hkey;
  if (Open(root, key, hkey) != ERROR_SUCCESS) return names;
  wchar_t name[256];  // a key's name holds 255 characters at the most
  for (DWORD i = 0;; ++i) {
    // Set anew each turn: the call takes the room here, the final zero included, and overwrites it
    // with the name's length without that zero.
    DWORD length = static_cast<DWORD>(std::size(name));
    const LONG result = RegEnumKeyExW(hkey.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
    // ERROR_MORE_DATA skips one name and goes on; any other failure ends the list with the names
    // gathered so far.
    if (result == ERROR_NO_MORE_ITEMS || (result != ERROR_SUCCESS && result != ERROR_MORE_DATA)) break;
    if (result == ERROR_SUCCESS) names.push_back(Utf8(std::wstring_view(name, length)));
  }
  return names;
}

// Unlike ReadString, neither expands variables nor throws on another type, so it suits values
// whose type isn't known beforehand.
std::optional<std::string> TextOf(const RegistryValue& value) {
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return std::nullopt;
  const std::wstring text = WideText(value.data);
  if (text.empty()) return std::nullopt;
  return Utf8(text);
}

std::optional<std::uint32_t> DwordOf(const RegistryValue& value) {
  if (value.type != REG_DWORD || value.data.size() < 4) return std::nullopt;
  // Through unsigned char, so that a byte of 0x80 or more doesn't spread its sign over the higher
  // bits.
  const auto b = [&](int i) { return std::uint32_t{static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)])}; };
  // Lowest byte first: 10 27 00 00 gives 0x2710, which is 10000. Bytes past the fourth are
  // ignored.
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
