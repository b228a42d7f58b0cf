// Two entries compared by the one order the list sorts them in: by folder, then by name.
#ifndef QUELMARO_TESTS_COMPARAR_URL_H
#define QUELMARO_TESTS_COMPARAR_URL_H

#include "export/entrada.h"

// -1, 0 or 1.
inline int CompararUrl(const TUrlRec& a, const TUrlRec& b, const ICodePage& pagina) {
  const auto signo = [](int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); };
  const int carpeta = ClaveOrden(a.Carpeta, pagina).compare(ClaveOrden(b.Carpeta, pagina));
  if (carpeta != 0) return signo(carpeta);
  return signo(ClaveOrden(a.Nombre, pagina).compare(ClaveOrden(b.Nombre, pagina)));
}

#endif
