// ASCII letters without regard to case, as Windows compares switches and URL schemes.
#ifndef QUELMARO_BASE_ASCII_H
#define QUELMARO_BASE_ASCII_H

#include <algorithm>
#include <string_view>

// Folds only A to Z, whatever the locale, and builds equality, prefix and suffix tests on that;
// other bytes must match exactly.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

inline bool StartsWithAscii(std::string_view text, std::string_view prefix) {
  // substr stops at the text's end, so a shorter text fails on size.
  return EqualAscii(text.substr(0, prefix.size()), prefix);
}

inline bool EndsWithAscii(std::string_view text, std::string_view suffix) {
  // Size is tested first because the subtraction would otherwise wrap.
  return text.size() >= suffix.size() && EqualAscii(text.substr(text.size() - suffix.size()), suffix);
}

#endif
