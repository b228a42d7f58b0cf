// Finding and walking a Favorites folder.
#ifndef QUELMARO_EXPORT_WALK_H
#define QUELMARO_EXPORT_WALK_H

#include <functional>
#include <string>
#include <vector>

#include "export/entry.h"
#include "export/favorites.h"

// The Favorites folder the current user's registry names; empty when it names none.
std::string LeerRutaFavoritos();

// What a walk found, in the order it met it, and what it could not read.
struct TRecorrido {
  std::vector<TUrlRec> entradas;
  std::vector<TIlegible> ilegibles;
};

// Every shortcut, and every folder without the system attribute, under `raiz`: what lies in
// `raiz` itself has level 1, paths are relative to it. Each real folder's contents come once,
// the first time the walk meets it; a later way to it (a link, a cycle) gives its entry alone.
// Throws ExportacionCancelada when `etapas` asks to stop.
TRecorrido RecorrerCarpeta(const std::string& raiz, IEtapas& etapas);
TRecorrido RecorrerCarpeta(const std::string& raiz);

// The same walk, handing each entry to `visita` as it is met, until `visita` answers false.
void RecorrerHasta(const std::string& raiz, IEtapas& etapas, const std::function<bool(const TUrlRec&)>& visita);

// The tree under `raiz` (the registry's Favorites folder or any other, relative or absolute, a
// drive root or a network path), walked and in the one order of the system's code page.
struct TFavoritos {
  TListaUrl lista;
  std::vector<TIlegible> ilegibles;
};
TFavoritos LeerFavoritos(const std::string& raiz, IEtapas& etapas);
TFavoritos LeerFavoritos(const std::string& raiz);

#endif
