// Reading the registry: the current user's, another user's loaded under HKEY_USERS, or the
// machine's.
#ifndef QUELMARO_PLATFORM_REGISTRY_H
#define QUELMARO_PLATFORM_REGISTRY_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RegistryRoot {
  CurrentUser,
  Users,             // every loaded user's registry, by SID: a logged-on user's among them
  Machine,           // this program's own view: a 32-bit program's on 64-bit Windows is WOW6432Node
  MachineSystemView  // the system's own, whatever this program's bitness
};

// A value as it is kept, of whatever type.
struct RegistryValue {
  unsigned long type = 0;
  std::string data;
};
// Nothing when the key or value is missing or can't be read.
std::optional<RegistryValue> ReadRegistryValue(RegistryRoot root, const std::string& key, const std::string& value);

// Empty when the key or value is missing or holds no data; REG_EXPAND_SZ comes back expanded with
// this process's environment. Any other type that holds data throws ERegistryException.
std::string ReadUserString(const std::string& key, const std::string& value);
std::string ReadMachineString(const std::string& key, const std::string& value);

// ERROR_SUCCESS where the key can be opened for reading, else the system's error: missing
// (ERROR_FILE_NOT_FOUND), or not for this user (ERROR_ACCESS_DENIED).
unsigned long OpenableRegistryKey(RegistryRoot root, const std::string& key);
// The names of the subkeys of `key`; none where it can't be opened.
std::vector<std::string> RegistrySubkeys(RegistryRoot root, const std::string& key);

// A string value's text (REG_SZ, or REG_EXPAND_SZ unexpanded) up to its first zero; nothing for a
// value of another type or without text.
std::optional<std::string> TextOf(const RegistryValue& value);
// A REG_DWORD's number; nothing for any other.
std::optional<std::uint32_t> DwordOf(const RegistryValue& value);

#endif
