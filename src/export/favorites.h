// Finding and walking a Favorites folder, and writing its page: the export's steps, each once.
#ifndef QUELMARO_EXPORT_FAVORITES_H
#define QUELMARO_EXPORT_FAVORITES_H

#include <optional>
#include <string>
#include <vector>

#include "export/entry.h"

enum class TipoMensaje { Error, Informacion };

// The export's steps, as each one ends; the benchmark times them by these.
enum class Etapa { Recorrido, Orden, Pagina, Guardado };

class IEtapas {
 public:
  virtual ~IEtapas() = default;
  virtual void Terminada(Etapa etapa) = 0;
};

// What an export needs from the window it runs in.
class IVentanaExportacion : public IEtapas {
 public:
  virtual std::string TextoFichero() const = 0;
  virtual void Mensaje(TipoMensaje tipo, const std::string& texto) = 0;
  virtual void EnfocarFichero() = 0;
  virtual bool AbrirTrasExportar() const = 0;
  // Hands the file to the shell; false when the shell could not open it.
  virtual bool AbrirFichero(const std::string& fichero) = 0;
  // The page's name can't be created; `causa` says why, whole. The window tells its own sentence
  // and puts the focus in the file box.
  virtual void FicheroIncorrecto(const std::string& causa);
  void Terminada(Etapa) override {}
};

inline constexpr char kClaveCarpetas[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr char kValorFavoritos[] = "Favorites";
inline constexpr char kSinRuta[] = "no path";

// The Favorites folder the current user's registry names; empty when it names none.
std::string LeerRutaFavoritos();

// Every shortcut, and every folder without the system attribute, under `raiz`, in the order the
// walk meets them. What lies in `raiz` itself has level 1; paths are relative to it.
std::vector<TUrlRec> RecorrerCarpeta(const std::string& raiz);

// Why `elementos` (what was dropped on the window or given to the program) can't be the folder an
// export reads, or nothing when it can: one folder, there, readable, with a shortcut somewhere in it.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos);

// The tree under `raiz` (the registry's Favorites folder or any other, relative or absolute, a
// drive root or a network path), walked and in the one order of the system's code page.
TListaUrl LeerFavoritos(const std::string& raiz, IEtapas& etapas);
TListaUrl LeerFavoritos(const std::string& raiz);

// The page's bytes for `lista`, dated today: in the ANSI code page when every text fits it,
// else in UTF-8.
std::string TextoPagina(const TListaUrl& lista);

class EFCreateError;
class EWriteError;
class ERegistryException;
// In Spanish, one sentence each: which file or value, and why, the system's own words where ours
// have none.
std::string ExplicarFallo(const EFCreateError& fallo);
std::string ExplicarFallo(const EWriteError& fallo);
std::string ExplicarFallo(const ERegistryException& fallo);

// Saves the page of `lista` under the window's file name and tells the window. True when saved;
// a name that can't be created is reported to the window, any other failure throws.
bool GenerarHtml(const TListaUrl& lista, IVentanaExportacion& ventana);

#endif
