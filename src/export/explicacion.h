// The export's failures told in Spanish: which file, folder or value, and why.
#ifndef QUELMARO_EXPORT_EXPLICACION_H
#define QUELMARO_EXPORT_EXPLICACION_H

#include <exception>
#include <string>

class EFCreateError;
class EWriteError;
class ERegistryException;
struct TLecturaColmena;
struct FolderCheck;
// One sentence each, the system's own words where ours have none.
std::string ExplicarFallo(const EFCreateError& fallo);
std::string ExplicarFallo(const EWriteError& fallo);
std::string ExplicarFallo(const ERegistryException& fallo);

// Any failure of an export, in the sentence the mode for scripts gives, which the window shows
// below the failure's own text.
std::string ExplicarExcepcion(const std::exception& fallo);

// Why a registry hive file can't be read: missing, in use by its logged-on user, not this user's
// to read, a folder, no hive, damaged, or the system's words.
std::string ExplicarColmena(const TLecturaColmena& lectura);

// Why the folder for the pages can't be made, from the system's error.
std::string ExplicarCarpetaDestino(const std::string& carpeta, unsigned long codigo);

// Why the pages of every profile can't go into the folder `carpeta`, and how to mend it: a new
// folder, which Quelmaro makes for the administrators alone, or the icacls line that makes this
// one theirs.
std::string ExplicarCarpetaPaginas(const std::string& carpeta, const FolderCheck& comprobada);

// Why a path can't even be checked, from the system's error, as a phrase of the folder: no
// permission, a drive that isn't there or isn't ready, a network path not found, a failed logon to
// a share, or the system's words.
std::string ExplicarIncomprobable(unsigned long codigo);

// Why a folder can't be listed, from the system's error: no permission, a network gone, or the
// system's words.
std::string ExplicarCarpetaIlegible(const std::string& ruta, unsigned long codigo);

#endif
