// Internet Explorer's order: the Order value's items as each Windows wrote them, and the entries
// sorted as IE showed them, from a source the test makes up.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/ordenie.h"
#include "support/orden_ie.h"

namespace {

TEST(OrdenIE, ReadsTheNamesOfShellItemsOfEveryWindows) {
  const struct {
    const char* caso;
    Windows windows;
  } casos[] = {{"before XP", Windows::AntesDeXP}, {"XP", Windows::XP}, {"Vista", Windows::Vista},
               {"7 and 8.0", Windows::Siete}, {"8.1 and later", Windows::Diez}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string valor = ValorOrden({{3, ItemDeFichero("Noticias del día.url", "NOTICI~1.URL", false, c.windows)},
                                          {0, ItemDeFichero("Fotos", "FOTOS", true, c.windows)}});
    const std::optional<std::vector<TElementoOrden>> orden = LeerOrden(valor, Latin1);
    ASSERT_TRUE(orden.has_value());
    ASSERT_EQ(orden->size(), 2u);
    EXPECT_EQ((*orden)[0].indice, 3u);
    EXPECT_EQ((*orden)[0].largo, "Noticias del día.url");
    EXPECT_EQ((*orden)[0].corto, "NOTICI~1.URL");
    EXPECT_EQ((*orden)[1].indice, 0u);
    EXPECT_EQ((*orden)[1].largo, "Fotos");
    EXPECT_EQ((*orden)[1].corto, "FOTOS");
  }
  // A folder the user emptied keeps an order of no items: read, not damaged.
  const std::optional<std::vector<TElementoOrden>> vacio = LeerOrden(ValorOrden({}), Latin1);
  ASSERT_TRUE(vacio.has_value());
  EXPECT_TRUE(vacio->empty());
}

// A damaged value costs its order, and nothing past its bytes is read.
TEST(OrdenIE, DamagedValueGivesNoOrder) {
  const std::string bueno = ValorOrden({{0, ItemDeFichero("a.url", "A.URL", false, Windows::Diez)},
                                        {1, ItemDeFichero("b.url", "B.URL", false, Windows::Siete)}});
  std::string cuentaDeMas = bueno;
  cuentaDeMas[16] = 3;
  std::string registroLargo = bueno;
  registroLargo[20] = static_cast<char>(0xF0);
  std::string registroCorto = bueno;
  registroCorto[20] = 4;
  std::string itemLargo = bueno;
  itemLargo[28] = static_cast<char>(0x70);
  const struct {
    const char* caso;
    std::string valor;
  } casos[] = {
      {"empty", ""},
      {"header only, cut", bueno.substr(0, 19)},
      {"cut in its last record", bueno.substr(0, bueno.size() - 3)},
      {"more items counted than it holds", cuentaDeMas},
      {"a record longer than the value", registroLargo},
      {"a record too short for its fields", registroCorto},
      {"a shell item longer than its record", itemLargo},
      {"a count of four billion", std::string(16, '\0') + std::string("\xFF\xFF\xFF\xFF", 4)},
  };
  for (const auto& c : casos) EXPECT_FALSE(LeerOrden(c.valor, Latin1).has_value()) << c.caso;
  EXPECT_TRUE(LeerOrden(bueno, Latin1).has_value());
  EXPECT_EQ(LeerOrden(std::string(16, '\0') + std::string(4, '\0'), Latin1)->size(), 0u) << "no items: an empty order";
}

// A source of the test's own: orders by folder, short names by folder, and ASCII sort keys that
// fold case, as a linguistic order would.
class Fuente : public IFuenteOrden {
 public:
  std::map<std::string, std::string> ordenes;
  std::map<std::string, std::map<std::string, std::string>> cortos;
  std::optional<std::string> barra;

  std::optional<std::string> Orden(const std::string& carpeta) override {
    const auto hallada = ordenes.find(carpeta);
    if (hallada == ordenes.end()) return std::nullopt;
    return hallada->second;
  }
  std::optional<std::string> NombreBarra() override { return barra; }
  std::map<std::string, std::string> NombresCortos(const std::string& carpeta) override { return cortos[carpeta]; }
  std::string DesdeAnsi(std::string_view ansi) override { return Latin1(ansi); }
};

class Colacion : public IColacion {
 public:
  // Letters by their base letter, as the user's language sorts them: "Álbumes" with the A's.
  std::string Clave(std::string_view nombre) const override {
    std::string clave;
    for (std::size_t i = 0; i < nombre.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(nombre[i]);
      if (c == 0xC3 && i + 1 < nombre.size()) {  // é, á, í, ó, ú, ñ and their capitals, enough here
        const unsigned char d = static_cast<unsigned char>(nombre[++i]) | 0x20;
        c = d == 0xA1 ? 'a' : d == 0xA9 ? 'e' : d == 0xAD ? 'i' : d == 0xB3 ? 'o' : d == 0xBA ? 'u' : 'n';
      }
      clave += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return clave;
  }
};

TUrlRec Carpeta(const std::string& ruta) {
  int nivel = 1;
  for (const char c : ruta) nivel += c == '\\';
  return {ruta, "", "", nivel};
}
TUrlRec Enlace(const std::string& carpeta, const std::string& nombre) {
  int nivel = carpeta.empty() ? 1 : 2;
  for (const char c : carpeta) nivel += c == '\\';
  return {carpeta, nombre + ".", "http://" + nombre + "/", nivel};
}

std::vector<std::string> Orden(const TListaUrl& lista) {
  std::vector<std::string> vistas;
  for (const TUrlRec& e : lista) vistas.push_back(e.EsCarpeta() ? "[" + e.Carpeta + "]" : e.Carpeta + "|" + e.Nombre);
  return vistas;
}

std::string Item(const std::string& nombre, bool carpeta, Windows windows = Windows::Diez) {
  return ItemDeFichero(nombre, "X", carpeta, windows);
}

// The user's own order first, by sort index; what it doesn't list after, folders first, then
// shortcuts, each in the user's language's order (not "Zaragoza" before "ayuntamiento"); nested
// folders each by their own order; a folder whose order puts its shortcuts before its folders;
// items of the order that are gone change nothing.
TEST(OrdenIE, UsersOrderFirstThenIEsOwnForTheRest) {
  Fuente fuente;
  fuente.ordenes[""] = ValorOrden({{2, Item("Links", true)}, {0, Item("Noticias", true)}, {1, Item("Buscador.url", false)}});
  fuente.ordenes["Noticias"] = ValorOrden({{0, Item("Diario.url", false, Windows::Siete)},
                                           {1, Item("Radio.url", false, Windows::Vista)},
                                           {2, Item("Sub", true, Windows::XP)}});
  fuente.ordenes["Noticias\\Sub"] = ValorOrden({{0, Item("b.url", false, Windows::AntesDeXP)}, {1, Item("a.url", false)}});
  fuente.ordenes["Viejo"] = ValorOrden({{0, Item("Borrado.url", false)}, {1, Item("Queda.url", false)}, {2, Item("Nunca", true)}});
  std::vector<TUrlRec> entradas = {
      Enlace("", "Zoo"), Enlace("", "Zaragoza"), Enlace("", "ayuntamiento"), Enlace("", "Buscador"),
      Carpeta("Álbumes"), Enlace("Álbumes", "foto"), Carpeta("Noticias"), Carpeta("Noticias\\Deportes"),
      Carpeta("Noticias\\Sub"), Enlace("Noticias\\Sub", "a"), Enlace("Noticias\\Sub", "b"), Enlace("Noticias", "Radio"),
      Enlace("Noticias", "Diario"), Carpeta("Links"), Enlace("Links", "barra"), Carpeta("Viejo"), Enlace("Viejo", "Queda"),
      Carpeta("Viejo\\Nuevo"), Enlace("Viejo", "Alfa")};
  const TListaUrl lista = OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres);
  EXPECT_EQ(Orden(lista), (std::vector<std::string>{
                              "[Noticias]", "Noticias|Diario.", "Noticias|Radio.", "[Noticias\\Sub]", "Noticias\\Sub|b.",
                              "Noticias\\Sub|a.", "[Noticias\\Deportes]", "|Buscador.", "[Links]", "Links|barra.",
                              "[Álbumes]", "Álbumes|foto.", "[Viejo]", "Viejo|Queda.", "[Viejo\\Nuevo]", "Viejo|Alfa.",
                              "|ayuntamiento.", "|Zaragoza.", "|Zoo."}));
  // An empty tree, and one favorite alone, whether the order names it or not.
  EXPECT_TRUE(Orden(OrdenarComoIE({}, fuente, Colacion(), CompararNombres)).empty());
  EXPECT_EQ(Orden(OrdenarComoIE({Enlace("", "Buscador")}, fuente, Colacion(), CompararNombres)), (std::vector<std::string>{"|Buscador."}));
  EXPECT_EQ(Orden(OrdenarComoIE({Enlace("", "Zoo")}, fuente, Colacion(), CompararNombres)), (std::vector<std::string>{"|Zoo."}));
}

// Windows names files without regard to case: an order names a shortcut whose extension is in
// capitals, or a file renamed in case alone, and still places it; a name with another extension
// places nothing.
TEST(OrdenIE, NamesOfTheOrderMatchFilesWithoutRegardToCase) {
  Fuente fuente;
  fuente.ordenes[""] = ValorOrden({{0, Item("radio.Url", false)},
                                   {1, Item("DIARIO.URL", false)},
                                   {2, Item("noticias", true)},
                                   {3, Item("Alfa.lnk", false)}});
  const std::vector<TUrlRec> entradas = {Enlace("", "Alfa"), Enlace("", "Diario"), Carpeta("Noticias"), Enlace("", "Radio")};
  EXPECT_EQ(Orden(OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres)),
            (std::vector<std::string>{"|Radio.", "|Diario.", "[Noticias]", "|Alfa."}));
}

// An item named by its 8.3 name alone is matched through the short names the system gives; where
// it gives none, it matches nothing.
TEST(OrdenIE, ItemOfAShortNameAloneIsMatchedWhereTheSystemGivesShortNames) {
  Fuente fuente;
  fuente.ordenes[""] = ValorOrden({{0, ItemDeFichero("NOTICI~1.URL", "NOTICI~1.URL", false, Windows::AntesDeXP)},
                                   {1, Item("Antes.url", false)}});
  const std::vector<TUrlRec> entradas = {Enlace("", "Antes"), Enlace("", "Noticias de hoy")};
  EXPECT_EQ(Orden(OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres)), (std::vector<std::string>{"|Antes.", "|Noticias de hoy."}));
  fuente.cortos[""] = {{"Noticias de hoy.url", "NOTICI~1.URL"}};
  EXPECT_EQ(Orden(OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres)), (std::vector<std::string>{"|Noticias de hoy.", "|Antes."}));
}

// The Favorites Bar: the top-level folder the registry names, else "Links", else "Vínculos", the
// first that is there; never a folder of that name further down.
TEST(OrdenIE, FavoritesBarIsTheTopLevelFolderIENamesSo) {
  const struct {
    const char* caso;
    std::optional<std::string> nombrada;
    std::vector<std::string> carpetas;
    std::string barra;
  } casos[] = {
      {"named by the registry", std::string("Barra de IE"), {"Links", "Barra de IE"}, "Barra de IE"},
      {"named, in other case", std::string("LINKS"), {"Links"}, "Links"},
      {"Links", std::nullopt, {"Vínculos", "Links"}, "Links"},
      {"Spanish XP's", std::nullopt, {"Vínculos", "Otra"}, "Vínculos"},
      {"none of those", std::nullopt, {"Otra", "Otra\\Links"}, ""},
      {"named, but not there: Links then", std::string("Ausente"), {"Links"}, "Links"},
      {"named, but not there: Vínculos then", std::string("Ausente"), {"Vínculos"}, "Vínculos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Fuente fuente;
    fuente.barra = c.nombrada;
    std::vector<TUrlRec> entradas;
    for (const std::string& carpeta : c.carpetas) entradas.push_back(Carpeta(carpeta));
    std::string barra;
    for (const TUrlRec& e : OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres)) {
      if (e.Barra) barra += e.Carpeta;
    }
    EXPECT_EQ(barra, c.barra);
  }
}

}  // namespace
