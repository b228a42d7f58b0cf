// The tree of IE's order and its page.
#include "support/arbol_ie.h"

#include <windows.h>

#include "platform/text.h"
#include "support/fixture.h"

// Builds a Favorites tree on disk and reduces an exported page to an outline that can be compared
// with kComoIE. Texto turns the page's 1252 bytes into UTF-8, without which accented names such as
// Música would not match. The names made here and the expected list must change together.
void ArbolIE(const std::string& raiz) {
  if (!Exists(raiz)) MakeFolder(raiz);
  for (const char* nombre : {"Buscador", "Zoo", "Zaragoza", "ayuntamiento"}) {
    PutFile(raiz + "\\" + nombre + ".url", Shortcut(std::string("http://") + nombre + "/"));
  }
  // A parent stands before its sub-folders, since MakeFolder creates one level only.
  const struct {
    const char* carpeta;
    std::vector<const char*> accesos;
  } carpetas[] = {{"Álbumes", {"foto"}},       {"Noticias", {"Diario", "Radio"}}, {"Noticias\\Sub", {"a", "b"}},
                  {"Noticias\\Deportes", {}},   {"Links", {"barra"}},             {"Viejo", {"Queda", "Alfa"}},
                  {"Música", {"Alfa", "Zeta"}}};
  for (const auto& c : carpetas) {
    MakeFolder(raiz + "\\" + c.carpeta);
    for (const char* acceso : c.accesos) PutFile(raiz + "\\" + c.carpeta + "\\" + acceso + ".url", Shortcut(std::string("http://") + acceso + "/"));
  }
}

// Holds one line for each of the 4 root shortcuts, 7 folders and 10 shortcuts inside them.
const std::vector<std::string> kComoIE = {
    "Noticias", "  Diario", "  Radio", "  Sub", "    b", "    a", "  Deportes", "Buscador", "Links *", "  barra",
    "Álbumes", "  foto", "Música", "  Zeta", "  Alfa", "Viejo", "  Queda", "  Alfa", "ayuntamiento", "Zaragoza", "Zoo"};

std::vector<std::string> Esquema(const std::string& pagina) {
  std::vector<std::string> esquema;
  for (std::size_t inicio = 0, fin; (fin = pagina.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
    const std::string linea = pagina.substr(inicio, fin - inicio);
    const std::size_t sangria = linea.find_first_not_of(' ');
    if (sangria == std::string::npos || sangria < 4) continue;
    const std::string resto = linea.substr(sangria);
    // Entries start at 4 spaces and go 4 deeper per level; the outline uses 2, so an indent of 8
    // leaves (8 - 4) / 2 = 2.
    const std::string prefijo((sangria - 4) / 2, ' ');
    if (resto.rfind("<DT><H3", 0) == 0) {
      // Searching from 4 skips the bracket that closes DT at index 3, so the text starts after the
      // H3 tag, whatever attributes it has.
      const std::size_t texto = resto.find('>', 4) + 1;
      const bool barra = resto.find("PERSONAL_TOOLBAR_FOLDER=\"true\"") != std::string::npos;
      esquema.push_back(prefijo + resto.substr(texto, resto.find("</H3>") - texto) + (barra ? " *" : ""));
    } else if (resto.rfind("<DT><A ", 0) == 0) {
      const std::size_t texto = resto.find("\">") + 2;
      esquema.push_back(prefijo + resto.substr(texto, resto.find("</A>") - texto));
    }
  }
  return esquema;
}

std::string Texto(const std::string& bytes) {
  // The first call only measures; the second fills a buffer of that length.
  const int largo = MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring ancho(static_cast<std::size_t>(largo), L'\0');
  MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), ancho.data(), largo);
  return Utf8(ancho);
}
