// The export command, from finding the Favorites folder to opening the page it saved.
#ifndef QUELMARO_EXPORT_COMMAND_H
#define QUELMARO_EXPORT_COMMAND_H

#include <optional>
#include <string>
#include <utility>

#include "export/favorites.h"

enum class ResultadoExportacion { Guardada, SinFavoritos, NombreIncorrecto };

// The export's window when there is none, for a script: saves to the file it is given, writes its
// errors to standard error, each saying which file and why, and opens nothing. The success message
// is left out: the caller prints the saved file's path.
class VentanaConsola : public IVentanaExportacion {
 public:
  explicit VentanaConsola(std::string fichero) : fichero_(std::move(fichero)) {}
  std::string TextoFichero() const override { return fichero_; }
  void Mensaje(TipoMensaje tipo, const std::string& texto) override;
  void EnfocarFichero() override {}
  bool AbrirTrasExportar() const override { return false; }
  bool AbrirFichero(const std::string&) override { return false; }
  void FicheroIncorrecto(const std::string& causa) override;

 private:
  std::string fichero_;
};

// Exports the tree under `carpeta`, or the current user's Favorites folder when none is given,
// reporting to the window as the button does; opens nothing. Failures it does not report itself
// (a registry value of the wrong type, a failed write) propagate.
ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta = std::nullopt);

// The button's whole command: the export (of `carpeta`, or of the registry's folder), then the
// page opened if the window asks for it.
void ExportarFavoritos(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta = std::nullopt);

#endif
