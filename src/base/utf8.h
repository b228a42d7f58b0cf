// The program's one string type is UTF-8; these step through it by character.
#ifndef QUELMARO_BASE_UTF8_H
#define QUELMARO_BASE_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
// A malformed byte b reads as kInvalidByte + b: past every character, and each byte its own.
inline constexpr char32_t kInvalidByte = 0x110000;

// The character at `i`, moving `i` past it. A surrogate written as three bytes (a Windows name
// may hold an unpaired one) decodes to itself; any other malformed byte decodes alone, as
// kInvalidByte plus its value.
char32_t NextCharacter(std::string_view text, std::size_t& i);

// Appends `c` as UTF-8; a surrogate is written as three bytes so that it survives the round trip.
void AppendCharacter(std::string& text, char32_t c);

// UTF-16 in any string of 16-bit units (std::u16string; std::wstring on Windows), and back; both
// keep an unpaired surrogate, so any UTF-16 survives the round trip. A malformed byte becomes
// U+FFFD.
template <typename Unit>
std::basic_string<Unit> ToUtf16(std::string_view utf8) {
  std::basic_string<Unit> utf16;
  utf16.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCharacter(utf8, i);
    if (c >= kInvalidByte) {
      utf16 += static_cast<Unit>(kReplacementCharacter);
    } else if (c >= 0x10000) {
      utf16 += static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10));
      utf16 += static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      utf16 += static_cast<Unit>(c);
    }
  }
  return utf16;
}
template <typename Unit>
std::string FromUtf16(std::basic_string_view<Unit> utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = static_cast<char16_t>(utf16[i]);
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && static_cast<char16_t>(utf16[i + 1]) >= 0xDC00 &&
                     static_cast<char16_t>(utf16[i + 1]) <= 0xDFFF;
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(utf16[++i]) - 0xDC00u);
    AppendCharacter(utf8, c);
  }
  return utf8;
}
inline std::u16string Utf16Of(std::string_view utf8) { return ToUtf16<char16_t>(utf8); }
inline std::string Utf8Of(std::u16string_view utf16) { return FromUtf16(utf16); }

// Valid UTF-8, for a file or a pipe: an unpaired surrogate or a malformed byte becomes U+FFFD.
std::string ValidUtf8(std::string_view text);

#endif
