// The program's one string type is UTF-8; these step through it by character.
#ifndef QUELMARO_EXPORT_UTF8_H
#define QUELMARO_EXPORT_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kCaracterInvalido = 0xFFFD;
// A malformed byte b reads as kByteInvalido + b: past every character, and each byte its own.
inline constexpr char32_t kByteInvalido = 0x110000;

// The character at `i`, moving `i` past it. A surrogate written as three bytes (a Windows name
// may hold an unpaired one) decodes to itself; any other malformed byte decodes alone, as
// kByteInvalido plus its value.
char32_t LeerCaracter(std::string_view texto, std::size_t& i);

// Appends `c` as UTF-8; a surrogate is written as three bytes so that it survives the round trip.
void AnadirCaracter(std::string& texto, char32_t c);

// UTF-16 and back; both keep an unpaired surrogate, so any UTF-16 survives the round trip.
std::u16string TextoUtf16(std::string_view utf8);
std::string TextoUtf8(std::u16string_view utf16);

#endif
