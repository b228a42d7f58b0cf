// Finding and walking a Favorites folder.
#ifndef QUELMARO_EXPORT_WALK_H
#define QUELMARO_EXPORT_WALK_H

#include <functional>
#include <string>
#include <vector>

#include "export/entry.h"
#include "export/ordenie.h"
#include "export/progress.h"
#include "platform/inifile.h"

// Where the current user's registry names the Favorites folder.
inline constexpr char kClaveCarpetas[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr char kValorFavoritos[] = "Favorites";

// The address of a shortcut that names none, or could not be read.
inline constexpr char kSinRuta[] = "no path";

// The Favorites folder the current user's registry names; empty when it names none.
std::string LeerRutaFavoritos();

// A folder the walk could not list (what it holds is missing from the page), or a shortcut it could
// not open or read (on the page without its address), as a user reads its path.
struct TIlegible {
  std::string ruta;
  bool carpeta = false;
  bool operator==(const TIlegible& o) const { return ruta == o.ruta && carpeta == o.carpeta; }
};

// The most of a favicon that is read: a real one is a few hundred bytes to a few kilobytes.
inline constexpr std::size_t kMayorFavicon = 64 * 1024;

// Where a shortcut's favicon comes from: the ":favicon" stream that IE 7 and later keep in the
// shortcut itself, read through the shortcut's open file. Tests hand the bytes in otherwise, as
// Wine keeps no streams.
class IFavicons {
 public:
  virtual ~IFavicons() = default;
  virtual std::optional<std::string> Leer(const std::string& acceso, const IniFile& abierto) const {
    static_cast<void>(acceso);
    return abierto.Stream(L":favicon:$DATA", kMayorFavicon);
  }
};

// What the export keeps of what IE showed, with the choice on: each entry's dates, its icon's
// address and image (from `favicons`), and IE's order of the entries, from `orden`.
struct TConservar {
  IFuenteOrden& orden;
  const IColacion& colacion;
  const IFavicons& favicons;
};

// What a walk found, in the order it met it, and what it could not read.
struct TRecorrido {
  std::vector<TUrlRec> entradas;
  std::vector<TIlegible> ilegibles;
};

// Every shortcut, and every folder without the system attribute, under `raiz`, taken as it is on
// disk (ExtendedPath): what lies in `raiz` itself has level 1, paths are relative to it. Every real folder comes with its contents. A link (symbolic link or junction) to a folder
// gives its own entry, and the folder's contents only where no other way has given them: a link
// into the tree, or back up it, comes empty. What is deleted while the walk goes is left out.
// With `conservar`, each entry has its dates, a shortcut its icon's address and image. Throws
// ExportacionCancelada when `etapas` asks to stop.
TRecorrido RecorrerCarpeta(const std::string& raiz, IEtapas& etapas, const TConservar* conservar = nullptr);

// The same walk, handing each entry to `visita` as it is met, until `visita` answers false.
void RecorrerHasta(const std::string& raiz, IEtapas& etapas, const std::function<bool(const TUrlRec&)>& visita);

// The tree under `raiz`, walked and in the one order of the system's code page; with `conservar`,
// in IE's order, with what IE showed of each entry.
struct TFavoritos {
  TListaUrl lista;
  std::vector<TIlegible> ilegibles;
};
TFavoritos LeerFavoritos(const std::string& raiz, IEtapas& etapas, const TConservar* conservar = nullptr);

#endif
