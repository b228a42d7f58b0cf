// ASCII letters without regard to case, as Windows compares file names, switches and schemes.
#ifndef QUELMARO_BASE_ASCII_H
#define QUELMARO_BASE_ASCII_H

#include <algorithm>
#include <string_view>

inline char MinusculaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool IgualAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return MinusculaAscii(x) == MinusculaAscii(y); });
}

inline bool EmpiezaAscii(std::string_view texto, std::string_view prefijo) {
  return IgualAscii(texto.substr(0, prefijo.size()), prefijo);
}

#endif
