// Whether a folder the user gives can be the one an export reads.
#ifndef QUELMARO_EXPORT_ORIGEN_H
#define QUELMARO_EXPORT_ORIGEN_H

#include <optional>
#include <string>
#include <vector>

#include "export/progreso.h"

// Why the folder `raiz` (its \\?\ form) can't be read at all: not there, a file (in the words of
// `comoFichero`), or a folder that can't be listed, saying why; nothing when it can.
std::optional<std::string> MotivoRaizIlegible(const std::string& raiz, std::string (*comoFichero)(const std::string&));

// Why the Favorites folder `favoritos` of the profile at `perfil` (both \\?\ forms) can't be read,
// naming the profile; nothing when it can.
std::optional<std::string> MotivoFavoritosIlegibles(const std::string& perfil, const std::string& favoritos);

// Why `elementos` (what was dropped on the window or given to the program) can't be the folder an
// export reads, or nothing when it can: one folder, there, readable, with a shortcut somewhere in
// it. Throws EExportacionCancelada when `etapas` asks to stop.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos, IEtapas& etapas);

#endif
