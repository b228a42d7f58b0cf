// The export command, from finding the Favorites folder to opening the page it saved.
#ifndef QUELMARO_EXPORT_COMMAND_H
#define QUELMARO_EXPORT_COMMAND_H

#include <optional>
#include <string>

#include "export/favorites.h"

enum class ResultadoExportacion { Guardada, SinFavoritos, NombreIncorrecto };

// Exports the tree under `carpeta`, or the current user's Favorites folder when none is given,
// reporting to the window as the button does; opens nothing. Failures it does not report itself
// (a registry value of the wrong type, a failed write) propagate.
ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta = std::nullopt);

// The button's whole command: the export (of `carpeta`, or of the registry's folder), then the
// page opened if the window asks for it.
void ExportarFavoritos(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta = std::nullopt);

#endif
