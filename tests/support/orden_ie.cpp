// Order values for tests.
#include "support/orden_ie.h"

#include "base/utf8.h"

namespace {

// Appends the low 16 bits, low byte first, and silently drops anything above them: 0x1234 becomes
// the bytes 34 12.
void U16(std::string& b, std::uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void U32(std::string& b, std::uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}
// The tests' ANSI code page is 1252; their names are within Latin-1.
std::string Ansi(const std::string& texto) {
  std::string b;
  for (const char16_t c : Utf16Of(texto)) b += static_cast<char>(c);
  return b;
}

std::string Utf16(const std::string& texto) {
  std::string b;
  for (const char16_t c : Utf16Of(texto)) U16(b, c);
  U16(b, 0);
  return b;
}

}  // namespace

// The body is built first because the leading size field needs its final length; offsets computed
// on the way add 2 for that field.
std::string ItemDeFichero(const std::string& largo, const std::string& corto, bool carpeta, Windows windows) {
  std::string cuerpo;
  cuerpo += static_cast<char>(carpeta ? 0x31 : 0x32);
  cuerpo += '\0';
  U32(cuerpo, 0);                       // size
  U32(cuerpo, 0x5A2C3B21);              // modified, a FAT date and time
  U16(cuerpo, carpeta ? 0x10 : 0x20);  // attributes
  std::string nombres = corto + '\0';
  if (windows == Windows::AntesDeXP) {
    nombres = Ansi(largo) + '\0' + corto + '\0';
    if (largo == corto) nombres = Ansi(largo) + '\0' + '\0';
  }
  // Pads to an even length, so that an extension block starts at an even offset. The body is 12
  // bytes here, so "AB.URL" with its terminator makes 2 + 12 + 7 = 21 and gets one more zero.
  if ((2 + cuerpo.size() + nombres.size()) % 2 != 0) nombres += '\0';
  cuerpo += nombres;
  if (windows != Windows::AntesDeXP) {
    const std::size_t inicio = 2 + cuerpo.size();
    const int version = static_cast<int>(windows);
    std::string bloque;
    U16(bloque, 0);  // its size, below
    U16(bloque, static_cast<std::uint32_t>(version));
    U32(bloque, 0xBEEF0004);
    U32(bloque, 0x5A2C3B21);  // created
    U32(bloque, 0x5A2C3B21);  // accessed
    // This offset of the long name must match the fields written around it: 18 bytes up to and
    // including this one, 18 more from version 7 on, 2 for the localized name, then 4 at version 8
    // or 8 at version 9. Version 8 gives 18 + 18 + 2 + 4 = 42.
    const std::uint32_t nombreEn = version == 3 ? 20 : version == 7 ? 38 : version == 8 ? 42 : 46;
    U16(bloque, nombreEn);
    if (version >= 7) bloque += std::string(2 + 8 + 8, '\x01');  // empty, file reference, unknown
    U16(bloque, 0);  // no localized name
    if (version >= 9) bloque += std::string(4, '\0');
    if (version >= 8) bloque += std::string(4, '\0');
    bloque += Utf16(largo);
    U16(bloque, static_cast<std::uint32_t>(inicio));
    // The size counts the whole block, itself and the closing offset included, so it can be filled
    // in only now.
    bloque[0] = static_cast<char>(bloque.size() & 0xFF);
    bloque[1] = static_cast<char>(bloque.size() >> 8);
    cuerpo += bloque;
  }
  std::string item;
  U16(item, static_cast<std::uint32_t>(2 + cuerpo.size()));
  return item + cuerpo;
}

std::string ValorOrden(const std::vector<std::pair<std::uint32_t, std::string>>& items) {
  std::string valor;
  U32(valor, 8);
  U32(valor, 2);
  U32(valor, 0);
  U32(valor, 1);
  U32(valor, static_cast<std::uint32_t>(items.size()));
  for (const auto& [indice, item] : items) {
    // Two 4-byte numbers, the item and its 2-byte end: a 30-byte item gives 40.
    U32(valor, static_cast<std::uint32_t>(8 + item.size() + 2));
    U32(valor, indice);
    valor += item;
    U16(valor, 0);  // the end of the item list
  }
  return valor;
}

std::string Latin1(std::string_view ansi) {
  std::string utf8;
  for (const unsigned char c : ansi) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

int CompararNombres(std::u16string_view a, std::u16string_view b) {
  const auto plegar = [](char16_t c) {
    // 0xF7, the division sign, is no letter, and 0xFF stays as it is because its capital lies
    // outside Latin-1.
    return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? static_cast<char16_t>(c - 32) : c;
  };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (plegar(a[i]) != plegar(b[i])) return plegar(a[i]) < plegar(b[i]) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}
