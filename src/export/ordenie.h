// Internet Explorer's own order of the Favorites: the order the user gave each folder by hand in
// the Favorites menu, kept in the registry's "Order" values, and IE's default for the rest.
// Includes no windows.h: what depends on the system is passed in.
#ifndef QUELMARO_EXPORT_ORDENIE_H
#define QUELMARO_EXPORT_ORDENIE_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/names.h"
#include "export/elementoshell.h"
#include "export/entrada.h"

// Where IE keeps the order, below HKEY_CURRENT_USER: a key for the Favorites folder, a subkey for
// each subfolder by its name, and in each the value "Order" (REG_BINARY).
inline constexpr char kClaveOrdenFavoritos[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Favorites";
inline constexpr char kValorOrden[] = "Order";
// Where IE names the folder it shows as its Favorites Bar, where it isn't "Links".
inline constexpr char kClaveBarraIE[] = "Software\\Microsoft\\Internet Explorer\\Toolbar";
inline constexpr char kValorNombreBarra[] = "LinksFolderName";

// One item of a folder's order: the place the user gave it, and its names as the shell item that
// stands for it holds them (UTF-8; either may be empty).
struct TElementoOrden {
  std::uint32_t indice = 0;
  std::string largo;  // the long name, from the shell item's extension block, or its only name
  std::string corto;  // the 8.3 name
};

// The items of an "Order" value: a header whose count of items stands at byte 16, then records of
// {size, sort index, shell item list}. Each file system shell item is read by the layout of the
// Windows version that wrote it (LeerElementoShell), every read bounded by the value's length.
// Nothing when the value is damaged: it costs its folder's order alone.
std::optional<std::vector<TElementoOrden>> LeerOrden(std::string_view valor, const TDesdeAnsiFn& desdeAnsi);

// What IE's order needs from the world.
class IFuenteOrden {
 public:
  virtual ~IFuenteOrden() = default;
  // The "Order" value of the folder at `carpeta` (relative to the Favorites folder, "" for the
  // folder itself), or nothing.
  virtual std::optional<std::string> Orden(const std::string& carpeta) = 0;
  // The name of the top-level folder IE shows as its Favorites Bar, where the registry names one.
  virtual std::optional<std::string> NombreBarra() = 0;
  // The short (8.3) names of the entries of `carpeta`, by long name; none where the file system
  // gives none. Asked only for an item whose long name matches no entry.
  virtual std::map<std::string, std::string> NombresCortos(const std::string& carpeta) = 0;
  // The ANSI code page's text as UTF-8, for the names of shell items that are not in UTF-16.
  virtual std::string DesdeAnsi(std::string_view ansi) = 0;
};

// How Windows sorts names in the user's language: a key whose plain byte order is that order, so
// that case and accents don't scatter names.
class IColacion {
 public:
  virtual ~IColacion() = default;
  virtual std::string Clave(std::string_view nombre) const = 0;
};

// The entries in IE's order: in each folder, first the items its order lists, by their sort index,
// then the rest (added since the user last arranged the menu) as IE shows them, folders first,
// then shortcuts, each by the collation's order of their names. Every entry stays under its
// folder's heading. An item names a file as the file system does, by `comparar`. The top-level
// folder IE shows as its Favorites Bar is marked as the bar: the one the registry names, else
// "Links", else "Vínculos", the first of them that is there.
TListaUrl OrdenarComoIE(std::vector<TUrlRec> entradas, IFuenteOrden& fuente, const IColacion& colacion,
                        CompareNamesFn comparar);

#endif
