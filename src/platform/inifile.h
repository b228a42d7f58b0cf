// Reading values of an INI-format file.
#ifndef QUELMARO_PLATFORM_INIFILE_H
#define QUELMARO_PLATFORM_INIFILE_H

#include <optional>
#include <string>
#include <string_view>

// The file is read once, however many values are asked of it.
class IniFile {
 public:
  explicit IniFile(const std::string& path);
  // The whole value, however long; nothing when the file, section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  bool read_ = false;
  std::wstring text_;
};

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback);

#endif
