// What an export could not read, as it tells the user.
#ifndef QUELMARO_EXPORT_ILEGIBLE_H
#define QUELMARO_EXPORT_ILEGIBLE_H

#include <string>

// A folder the walk could not list (what it holds is missing from the page), or a shortcut it could
// not open or read (on the page without its address), as a user reads its path.
struct TIlegible {
  std::string ruta;
  bool carpeta = false;
  bool operator==(const TIlegible& o) const { return ruta == o.ruta && carpeta == o.carpeta; }
};

#endif
