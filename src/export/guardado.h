// Writing the page: its bytes, and saving them.
#ifndef QUELMARO_EXPORT_GUARDADO_H
#define QUELMARO_EXPORT_GUARDADO_H

#include <string>

#include "export/entrada.h"
#include "export/progreso.h"

// The page's bytes for `lista`, dated today: in the ANSI code page when every text fits it,
// else in UTF-8.
std::string TextoPagina(const TListaUrl& lista);

// How a save ended: saved, or a name that can't be created, and why.
struct TGuardado {
  bool guardada = false;
  std::string causa;
};

// Saves the page's bytes as `fichero`, touching no window: it may run beside one. Throws
// EWriteError when the bytes can't all be written, and EExportacionCancelada when `etapas` asks to
// stop before anything was replaced.
TGuardado GenerarHtml(const std::string& fichero, const std::string& texto, IEtapas& etapas);

#endif
