// Reading values of an INI-format file.
#ifndef QUELMARO_PLATFORM_INIFILE_H
#define QUELMARO_PLATFORM_INIFILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How much of an INI file is read: far more than any real Internet shortcut holds (a few hundred
// bytes, a URL of at most a few thousand), so that a huge file costs no more than this.
inline constexpr std::size_t kLargestIniFile = 1024 * 1024;

// The file is read once, however many values are asked of it: its first kLargestIniFile bytes,
// and only if it is a regular file on a disk.
class IniFile {
 public:
  explicit IniFile(const std::string& path);
  // Whether the file could be opened and read: false for a device, a pipe, a folder, a file that
  // is missing or that this user may not read.
  bool Read() const { return read_; }
  // The whole value, however long; nothing when the file, section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  bool read_ = false;
  std::wstring text_;
};

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback);

#endif
