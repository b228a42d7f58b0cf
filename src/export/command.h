// The export command, from finding the Favorites folder to opening the page it saved.
#ifndef QUELMARO_EXPORT_COMMAND_H
#define QUELMARO_EXPORT_COMMAND_H

#include "export/favorites.h"

enum class ResultadoExportacion { Guardada, SinFavoritos, NombreIncorrecto };

// Finds, walks and saves, reporting to the window as the button does; opens nothing. Failures it
// does not report itself (a registry value of the wrong type, a failed write) propagate.
ResultadoExportacion Exportar(IVentanaExportacion& ventana);

// The button's whole command: the export, then the page opened if the window asks for it.
void ExportarFavoritos(IVentanaExportacion& ventana);

#endif
