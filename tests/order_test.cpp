// The one order entries are written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/entrada.h"
#include "support/comparar_url.h"
#include "support/cp1252.h"

namespace {

const PaginaCodigos1252 kPagina;

TUrlRec Carpeta(const std::string& ruta, int nivel) { return {ruta, "", "", nivel}; }
TUrlRec Enlace(const std::string& ruta, const std::string& nombre, int nivel) { return {ruta, nombre, "u", nivel}; }

std::vector<std::string> Ordenadas(std::vector<TUrlRec> lista) {
  std::vector<std::string> claves;
  for (const TUrlRec& e : TListaUrl(std::move(lista), kPagina)) claves.push_back(e.Carpeta + "|" + e.Nombre);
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
      {Enlace("", "árbol.", 1), Enlace("", "zorro.", 1), 1},        // bytes 0x80 and up after ASCII
      {Carpeta("Música", 1), Carpeta("Musica", 1), 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a.Carpeta + "|" + c.a.Nombre + " vs " + c.b.Carpeta + "|" + c.b.Nombre);
    EXPECT_EQ(CompararUrl(c.a, c.b, kPagina), c.esperado);
    EXPECT_EQ(CompararUrl(c.b, c.a, kPagina), -c.esperado);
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

// A folder's entries met in runs apart, of one entry or several, sort as one; entries whose keys
// are equal (here the same name twice) keep the order they came in; none is lost or doubled,
// whichever order the walk met them in, the empty list included.
TEST(Order, RunsOfOneFolderApartAndEqualKeysInEitherOrder) {
  const auto conUrl = [](TUrlRec e, const char* url) {
    e.Url = url;
    return e;
  };
  std::vector<TUrlRec> lista = {
      Enlace("B", "y.", 2),  Enlace("", "z.", 1),  conUrl(Enlace("B", "x.", 2), "1"), Carpeta("B", 1),
      Enlace("A", "k.", 2),  Enlace("B", "w.", 2), conUrl(Enlace("B", "x.", 2), "2"), Enlace("B", "a.", 2),
      Carpeta("A", 1),
  };
  const std::vector<std::string> esperadas = {"|z.", "A|", "A|k.", "B|", "B|a.", "B|w.", "B|x.", "B|x.", "B|y."};
  for (const bool alReves : {false, true}) {
    SCOPED_TRACE(alReves);
    if (alReves) std::reverse(lista.begin(), lista.end());
    const TListaUrl ordenada(lista, kPagina);
    std::vector<std::string> claves, urls;
    for (const TUrlRec& e : ordenada) {
      claves.push_back(e.Carpeta + "|" + e.Nombre);
      if (e.Nombre == "x.") urls.push_back(e.Url);
    }
    EXPECT_EQ(claves, esperadas);
    EXPECT_EQ(urls, alReves ? (std::vector<std::string>{"2", "1"}) : (std::vector<std::string>{"1", "2"}));
  }
  EXPECT_EQ(TListaUrl(std::vector<TUrlRec>{}, kPagina).size(), 0u);
  EXPECT_EQ(Ordenadas({Enlace("", "solo.", 1)}), (std::vector<std::string>{"|solo."}));
}

// Characters of the code page count as their bytes (so "€", byte 0x80, sorts below "á", 0xE1,
// although its code point is higher); characters it lacks come after every byte, by code point.
TEST(Order, NamesOutsideTheCodePageComeLastByCodePoint) {
  const std::vector<TUrlRec> lista = {
      Enlace("", "日本.", 1),    Enlace("", "Ωmega.", 1), Enlace("", "Omega.", 1), Enlace("", "ÿ.", 1),
      Enlace("", "😀.", 1),      Enlace("", "€uro.", 1),  Enlace("", "ábaco.", 1), Enlace("", "Москва.", 1),
      Enlace("", "Ω.", 1),       Enlace("", "zeta.", 1),  Carpeta("Ωmega", 1),     Enlace("Ωmega", "a.", 2),
      Carpeta("Ωmega\\Ω", 2),    Carpeta("Ωmega Ω", 1),   Carpeta("Ωmegb", 1),     Carpeta("Omega", 1),
  };
  EXPECT_EQ(Ordenadas(lista), (std::vector<std::string>{
                                  "|Omega.", "|zeta.", "|€uro.", "|ábaco.", "|ÿ.", "|Ω.", "|Ωmega.", "|Москва.",
                                  "|日本.", "|😀.", "Omega|", "Ωmega|", "Ωmega|a.", "Ωmega\\Ω|", "Ωmega Ω|",
                                  "Ωmegb|"}));
}

// Adding one foreign name never moves the others.
TEST(Order, AForeignNameLeavesTheOthersInTheirOrder) {
  std::vector<TUrlRec> lista = {Carpeta("B", 1), Enlace("", "á.", 1), Enlace("B", "x.", 2), Enlace("", "a.", 1)};
  const std::vector<std::string> antes = Ordenadas(lista);
  lista.push_back(Enlace("", "Ж.", 1));
  std::vector<std::string> despues = Ordenadas(lista);
  despues.erase(std::find(despues.begin(), despues.end(), "|Ж."));
  EXPECT_EQ(despues, antes);
}

}  // namespace
