// A value from a user's registry, as the report quotes it.
#include "export/cita.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Veces(const std::string& texto, std::size_t n) {
  std::string todo;
  for (std::size_t i = 0; i < n; ++i) todo += texto;
  return todo;
}

TEST(Cita, AValueIsShownOnOneLineAndWithinBounds) {
  const struct {
    std::string valor, citado;
  } casos[] = {
      {"", ""},
      {"%USERPROFILE%\\Favoritos", "%USERPROFILE%\\Favoritos"},
      {"D:\\Favoritos\n[2/2] C:\\Users\\admin: 1 favorito", "D:\\Favoritos<U+000A>[2/2] C:\\Users\\admin: 1 favorito"},
      {"a\r\tb\x7F" "c\xC2\x85" "d\xE2\x80\xA8", "a<U+000D><U+0009>b<U+007F>c<U+0085>d<U+2028>"},
      {Veces("x", 260), Veces("x", 260)},
      {Veces("x", 261), Veces("x", 259) + "… (261 caracteres)"},
      {Veces("ñ", 300), Veces("ñ", 259) + "… (300 caracteres)"},
      {Veces("%X%", 1 << 20), Veces("%X%", 86) + "%… (3.145.728 caracteres)"},
      {Veces("x", 252) + "\n", Veces("x", 252) + "<U+000A>"},
      {Veces("x", 255) + "\n", Veces("x", 255) + "… (256 caracteres)"},
      {Veces("x", 255) + "\ny", Veces("x", 255) + "… (257 caracteres)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor.substr(0, 40));
    EXPECT_EQ(Citado(c.valor), c.citado);
  }
}

}  // namespace
