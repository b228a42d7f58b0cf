// Reading one value of an INI-format file.
#ifndef QUELMARO_PLATFORM_INIFILE_H
#define QUELMARO_PLATFORM_INIFILE_H

#include <string>

// The whole value, however long; `fallback` when the file, section or key is missing.
std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback);

#endif
