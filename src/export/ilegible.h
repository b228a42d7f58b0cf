// What an export could not read, as it tells the user.
#ifndef QUELMARO_EXPORT_ILEGIBLE_H
#define QUELMARO_EXPORT_ILEGIBLE_H

#include <string>

enum class TTipoIlegible {
  Acceso,   // a shortcut it could not open or read: on the page without its address
  Carpeta,  // a folder it could not list: what it holds is missing from the page
  Orden,    // IE's order, whose registry could not be read: the page is in IE's own order
};

// `ruta` as a user reads it: the shortcut, the folder, or the registry hive of the order; `causa`
// says why, where the walk doesn't know (an order's).
struct TIlegible {
  std::string ruta;
  TTipoIlegible tipo = TTipoIlegible::Acceso;
  std::string causa{};
  bool operator==(const TIlegible& o) const { return ruta == o.ruta && tipo == o.tipo && causa == o.causa; }
};

#endif
