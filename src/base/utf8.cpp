// UTF-8 decoding and encoding.
#include "base/utf8.h"

namespace {

bool Continuacion(std::string_view texto, std::size_t i) {
  return i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80;
}

unsigned Byte(std::string_view texto, std::size_t i) { return static_cast<unsigned char>(texto[i]) & 0x3Fu; }

}  // namespace

char32_t LeerCaracter(std::string_view texto, std::size_t& i) {
  const unsigned b = static_cast<unsigned char>(texto[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  std::size_t largo = 0;
  char32_t c = 0, minimo = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    largo = 2, c = b & 0x1F, minimo = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    largo = 3, c = b & 0x0F, minimo = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    largo = 4, c = b & 0x07, minimo = 0x10000;
  }
  for (std::size_t k = 1; k < largo; ++k) {
    if (!Continuacion(texto, i + k)) {
      largo = 0;
      break;
    }
    c = (c << 6) | Byte(texto, i + k);
  }
  if (largo == 0 || c < minimo || c > 0x10FFFF) {
    ++i;
    return kByteInvalido + b;
  }
  i += largo;
  return c;
}

void AnadirCaracter(std::string& texto, char32_t c) {
  if (c >= kByteInvalido) c = kCaracterInvalido;
  if (c < 0x80) {
    texto += static_cast<char>(c);
  } else if (c < 0x800) {
    texto += static_cast<char>(0xC0 | (c >> 6));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    texto += static_cast<char>(0xE0 | (c >> 12));
    texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    texto += static_cast<char>(0xF0 | (c >> 18));
    texto += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    texto += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    texto += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string TextoUtf8Valido(std::string_view texto) {
  std::string valido;
  valido.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t inicio = i;
    const char32_t c = LeerCaracter(texto, i);
    if (c >= kByteInvalido || (c >= 0xD800 && c <= 0xDFFF)) {
      AnadirCaracter(valido, kCaracterInvalido);
    } else {
      valido.append(texto, inicio, i - inicio);
    }
  }
  return valido;
}
