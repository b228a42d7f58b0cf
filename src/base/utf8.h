// The program's one string type is UTF-8; these step through it by character.
#ifndef QUELMARO_BASE_UTF8_H
#define QUELMARO_BASE_UTF8_H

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

// UTF-16 in any string of 16-bit units (std::u16string; std::wstring on Windows), and back; both
// keep an unpaired surrogate, so any UTF-16 survives the round trip. A malformed byte becomes
// U+FFFD.
template <typename Unidad>
std::basic_string<Unidad> ComoUtf16(std::string_view utf8) {
  std::basic_string<Unidad> utf16;
  utf16.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = LeerCaracter(utf8, i);
    if (c >= kByteInvalido) {
      utf16 += static_cast<Unidad>(kCaracterInvalido);
    } else if (c >= 0x10000) {
      utf16 += static_cast<Unidad>(0xD800 + ((c - 0x10000) >> 10));
      utf16 += static_cast<Unidad>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      utf16 += static_cast<Unidad>(c);
    }
  }
  return utf16;
}
template <typename Unidad>
std::string DesdeUtf16(std::basic_string_view<Unidad> utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = static_cast<char16_t>(utf16[i]);
    const bool par = c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && static_cast<char16_t>(utf16[i + 1]) >= 0xDC00 &&
                     static_cast<char16_t>(utf16[i + 1]) <= 0xDFFF;
    if (par) c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(utf16[++i]) - 0xDC00u);
    AnadirCaracter(utf8, c);
  }
  return utf8;
}
inline std::u16string TextoUtf16(std::string_view utf8) { return ComoUtf16<char16_t>(utf8); }
inline std::string TextoUtf8(std::u16string_view utf16) { return DesdeUtf16(utf16); }

// Valid UTF-8, for a file or a pipe: an unpaired surrogate or a malformed byte becomes U+FFFD.
std::string TextoUtf8Valido(std::string_view texto);

#endif
