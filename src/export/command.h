// The export command, from finding the Favorites folder to opening the page it saved.
#ifndef QUELMARO_EXPORT_COMMAND_H
#define QUELMARO_EXPORT_COMMAND_H

#include "export/favorites.h"

// Failures it does not report itself (a registry value of the wrong type, a failed write)
// propagate to the caller's standard error report, with nothing opened.
void ExportarFavoritos(IVentanaExportacion& ventana);

#endif
