// What the export's steps share: the window an export runs in, its steps, and what it could not read.
#ifndef QUELMARO_EXPORT_FAVORITES_H
#define QUELMARO_EXPORT_FAVORITES_H

#include <cstddef>
#include <string>
#include <vector>

enum class TipoMensaje { Error, Informacion, Advertencia };

// The export's steps, as each one ends; the benchmark times them by these.
enum class Etapa { Recorrido, Orden, Pagina, Guardado };

// What follows an export as it goes: its steps, each shortcut read, and whether to stop. As it
// stands, it follows nothing.
class IEtapas {
 public:
  virtual ~IEtapas() = default;
  virtual void Terminada(Etapa) {}
  virtual void AccesoLeido() {}
  // True once the user asked to stop: the walk ends at its next item.
  virtual bool Cancelada() const { return false; }
};

// The export was stopped by the user before anything was written.
struct ExportacionCancelada {};

// A folder the walk could not list (what it holds is missing from the page), or a shortcut it could
// not open or read (on the page without its address), as a user reads its path.
struct TIlegible {
  std::string ruta;
  bool carpeta = false;
  bool operator==(const TIlegible& o) const { return ruta == o.ruta && carpeta == o.carpeta; }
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
  // The page was saved without what `ilegibles` names: a warning in place of the success message.
  virtual void GuardadaIncompleta(const std::vector<TIlegible>& ilegibles);
  // Whether an existing page may be replaced by one that holds no shortcut at all.
  virtual bool ReemplazarPorVacia() { return true; }
  void Terminada(Etapa) override {}
};

inline constexpr char kClaveCarpetas[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr char kValorFavoritos[] = "Favorites";
inline constexpr char kSinRuta[] = "no path";

#endif
