// Finding a value in the text of an INI file as the system's profile functions find it. It
// includes no windows.h: what depends on the system, how names compare without regard to case,
// is passed in.
#ifndef QUELMARO_PLATFORM_INIPARSE_H
#define QUELMARO_PLATFORM_INIPARSE_H

#include <optional>
#include <string>
#include <string_view>

// The text of a file that starts with a UTF-16 byte-order mark, either byte order; nothing for
// any other file. An odd last byte is half a unit, and is left out.
std::optional<std::u16string> DecodeUtf16File(std::string_view bytes);

// Whether two names are the same without regard to case.
using SameNameFunction = bool (*)(std::u16string_view, std::u16string_view);

// The value of `key` in the first section named `section`, without the quotes that wrap it;
// nothing when there is none. Names are trimmed of white space as the system trims them.
std::optional<std::u16string> FindIniValue(std::u16string_view text, std::u16string_view section,
                                           std::u16string_view key, SameNameFunction same_name);

#endif
