// The one order entries are written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/entry.h"

namespace {

TUrlRec Carpeta(const std::string& ruta, int nivel) { return {ruta, "", "", nivel}; }
TUrlRec Enlace(const std::string& ruta, const std::string& nombre, int nivel) { return {ruta, nombre, "u", nivel}; }

std::vector<std::string> Ordenadas(std::vector<TUrlRec> lista) {
  OrdenarUrls(lista);
  std::vector<std::string> claves;
  for (const TUrlRec& e : lista) claves.push_back(e.Carpeta + "|" + e.Nombre);
  return claves;
}

TEST(Order, ComparesPairsOrdinally) {
  struct Caso {
    TUrlRec a, b;
    int esperado;
  };
  const Caso casos[] = {
      {Enlace("", "Zeta.", 1), Enlace("", "alfa.", 1), -1},          // no case folding
      {Enlace("", "abc d.", 1), Enlace("", "abc.", 1), -1},          // space below the dot
      {Enlace("", "abc.", 1), Enlace("", "abc.", 1), 0},
      {Enlace("", "zzz.", 1), Carpeta("A", 1), -1},                  // the root's shortcuts first
      {Carpeta("News", 1), Enlace("News", "a.", 2), -1},             // a folder before its shortcuts
      {Enlace("News", "z.", 2), Carpeta("News\\Local", 2), -1},      // shortcuts before sub-folders
      {Carpeta("News\\Local", 2), Carpeta("News Sites", 1), -1},     // the subtree stays together
      {Carpeta("News\\Zeta", 2), Carpeta("News0", 1), -1},
      {Carpeta("News\\Local", 2), Carpeta("News", 1), 1},
      {Enlace("", "\xE1rbol.", 1), Enlace("", "zorro.", 1), 1},     // bytes 0x80 and up after ASCII
      {Carpeta("M\xFAsica", 1), Carpeta("Musica", 1), 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a.Carpeta + "|" + c.a.Nombre + " vs " + c.b.Carpeta + "|" + c.b.Nombre);
    EXPECT_EQ(CompararUrl(c.a, c.b), c.esperado);
    EXPECT_EQ(CompararUrl(c.b, c.a), -c.esperado);
  }
}

TEST(Order, KeepsEachFolderSubtreeTogether) {
  const std::vector<TUrlRec> lista = {
      Carpeta("News Sites", 1),      Enlace("News Sites", "s.", 2), Enlace("News\\Local", "b.", 3),
      Carpeta("News\\Local", 2),     Enlace("News", "d.", 2),       Carpeta("News", 1),
      Enlace("", "Buscador.", 1),    Carpeta("Viajes", 1),          Enlace("Viajes", "r.", 2),
  };
  EXPECT_EQ(Ordenadas(lista), (std::vector<std::string>{"|Buscador.", "News|", "News|d.", "News\\Local|",
                                                        "News\\Local|b.", "News Sites|", "News Sites|s.",
                                                        "Viajes|", "Viajes|r."}));
}

}  // namespace
