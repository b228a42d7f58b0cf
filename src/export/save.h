// Writing the page: its bytes, and saving them as the window asks.
#ifndef QUELMARO_EXPORT_SAVE_H
#define QUELMARO_EXPORT_SAVE_H

#include <string>
#include <vector>

#include "export/entry.h"
#include "export/favorites.h"

// The page's bytes for `lista`, dated today: in the ANSI code page when every text fits it,
// else in UTF-8.
std::string TextoPagina(const TListaUrl& lista);

// Saves `texto` under the window's file name and tells the window: saved, saved without what
// `ilegibles` names, or a name that can't be created. True when saved; any other failure throws.
bool GenerarHtml(const std::string& texto, const std::vector<TIlegible>& ilegibles, IVentanaExportacion& ventana);

#endif
