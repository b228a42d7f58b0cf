// Reading a string value of the registry: the current user's, or the machine's.
#ifndef QUELMARO_PLATFORM_REGISTRY_H
#define QUELMARO_PLATFORM_REGISTRY_H

#include <optional>
#include <string>

// Empty when the key or value is missing or holds no data; REG_EXPAND_SZ comes back expanded.
// Any other type that holds data throws ERegistryException.
std::string ReadUserString(const std::string& key, const std::string& value);
// The same of the machine's registry (HKEY_LOCAL_MACHINE), in this program's own view of it.
std::string ReadMachineString(const std::string& key, const std::string& value);

// A value of the current user's registry as it is kept, of whatever type; nothing when the key or
// value is missing.
struct RegistryValue {
  unsigned long type = 0;
  std::string data;
};
std::optional<RegistryValue> ReadUserValue(const std::string& key, const std::string& value);
// A string value's text (REG_SZ, or REG_EXPAND_SZ unexpanded) up to its first zero; nothing for a
// value of another type or without text.
std::optional<std::string> TextOf(const RegistryValue& value);

#endif
