// UTF-8 decoding and encoding.
#include "base/utf8.h"

namespace {

// Decodes UTF-8 a character at a time, encodes it back, and cleans text using both. NextCharacter
// gives a malformed byte a value past Unicode, which AppendCharacter and ValidUtf8 turn into
// U+FFFD. Surrogates survive decoding and encoding; only ValidUtf8 replaces them.
bool IsContinuation(std::string_view text, std::size_t i) {
  return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

unsigned Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]) & 0x3Fu; }

}  // namespace

// `i` must be below text.size(); it moves at least one byte, so callers' loops end.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
  const unsigned b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  std::size_t length = 0;
  char32_t c = 0, least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, least = 0x10000;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsContinuation(text, i + k)) {
      length = 0;
      break;
    }
    c = (c << 6) | Byte(text, i + k);
  }
  // `least` refuses overlong forms: E0 80 80 decodes to 0, below 0x800, so E0 is consumed alone
  // and each 80 then fails by itself.
  if (length == 0 || c < least || c > 0x10FFFF) {
    ++i;
    return kInvalidByte + b;
  }
  i += length;
  return c;
}

void AppendCharacter(std::string& text, char32_t c) {
  if (c >= kInvalidByte) c = kReplacementCharacter;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = NextCharacter(text, i);
    // A surrogate's three bytes become one U+FFFD (ED A0 80 decodes to 0xD800), while malformed
    // bytes get one each.
    if (c >= kInvalidByte || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendCharacter(valid, kReplacementCharacter);
    } else {
      valid.append(text, start, i - start);
    }
  }
  return valid;
}
