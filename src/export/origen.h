// Whether a folder the user gives can be the one an export reads, and what it stands for.
#ifndef QUELMARO_EXPORT_ORIGEN_H
#define QUELMARO_EXPORT_ORIGEN_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ilegible.h"
#include "export/perfil.h"
#include "export/progreso.h"

// Why the folder `raiz` (its \\?\ form) can't be read at all: not there, a file (in the words of
// `comoFichero`), one that can't even be checked (the system's reason: no permission, a drive
// that isn't there or isn't ready, a network path not found, a failed logon to a share), or a
// folder that can't be listed, saying why; nothing when it can.
std::optional<std::string> MotivoRaizIlegible(const std::string& raiz, std::string (*comoFichero)(const std::string&));

// A folder given as the source (a drop, an argument, /carpeta): itself, or for a profile's folder
// (one that holds NTUSER.DAT), the Favorites its registry names.
struct TCarpetaDada {
  std::string favoritos;                    // the tree to walk, \\?\ form
  std::shared_ptr<const TRegistroPerfil> perfil;  // a profile's folder: its registry, read once
  std::vector<TIlegible> pasados;           // what its registry named and could not be used
};

// What the folder `raiz` (\\?\ form) given as the source stands for, in `dada`; why it can't be
// read, naming the profile for a profile's folder, or nothing.
std::optional<std::string> ResolverCarpeta(const std::string& raiz, TCarpetaDada& dada);

// Why `elementos` (what was dropped on the window or given to the program) can't be the folder an
// export reads, or nothing when it can: one folder, there, readable, with a shortcut somewhere in
// it or some part that can't be read; what it stands for in `dada`. Throws EExportacionCancelada
// when `etapas` asks to stop.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos, IEtapas& etapas, TCarpetaDada& dada);

#endif
