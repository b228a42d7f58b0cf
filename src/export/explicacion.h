// The export's failures told in Spanish: which file, folder or value, and why.
#ifndef QUELMARO_EXPORT_EXPLICACION_H
#define QUELMARO_EXPORT_EXPLICACION_H

#include <exception>
#include <string>

class EFCreateError;
class EWriteError;
class ERegistryException;
struct TLecturaColmena;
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

// Why a folder can't be listed, from the system's error: no permission, a network gone, or the
// system's words.
std::string ExplicarCarpetaIlegible(const std::string& ruta, unsigned long codigo);

#endif
