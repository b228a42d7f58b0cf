// The export command, from finding the Favorites folder to opening the page it saved.
#ifndef QUELMARO_EXPORT_COMMAND_H
#define QUELMARO_EXPORT_COMMAND_H

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/favorites.h"

enum class ResultadoExportacion { Guardada, GuardadaIncompleta, SinFavoritos, NombreIncorrecto, Conservada };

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
  void GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) override;

 private:
  std::string fichero_;
};

// An export up to its page's bytes: the long part, which touches no window and may run on a
// thread of its own. `motivo` says why there is nothing to save, when there isn't.
struct TExportacionPreparada {
  std::optional<std::string> motivo;
  std::string texto;
  std::vector<TIlegible> ilegibles;
  std::size_t accesos = 0;  // shortcuts on the page
};
// Of `carpeta`, or of the current user's Favorites folder when none is given. Throws
// ExportacionCancelada when `etapas` asks to stop, and what it does not report (a registry value
// of the wrong type).
TExportacionPreparada PrepararExportacion(const std::optional<std::string>& carpeta, IEtapas& etapas);

// Saves what was prepared and tells the window, as the button does; opens nothing. A page with
// no shortcut replaces an existing file only if the window agrees. A failed write throws.
ResultadoExportacion GuardarExportacion(const TExportacionPreparada& preparada, IVentanaExportacion& ventana);

// Both, one after the other, reporting to the window.
ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta = std::nullopt);

// The page opened after a save, if the window asks for it.
void AbrirTrasGuardar(ResultadoExportacion resultado, IVentanaExportacion& ventana);

#endif
