// Code page 1252 without the system: the test prefix's ANSI code page, for the portable tests.
#ifndef QUELMARO_TESTS_CP1252_H
#define QUELMARO_TESTS_CP1252_H

#include <string>

#include "export/entrada.h"

// The characters of bytes 0x80 to 0x9F; the five bytes without one of their own keep their C1
// control. Every other byte is the character of the same number.
inline constexpr char16_t kAltos1252[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                            0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                            0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

class PaginaCodigos1252 final : public ICodePage {
 public:
  bool Bytes(char32_t c, std::string& bytes) const override {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      return true;
    }
    for (unsigned i = 0; i < 32; ++i) {
      if (kAltos1252[i] == c) {
        bytes += static_cast<char>(0x80 + i);
        return true;
      }
    }
    return false;
  }
};

#endif
