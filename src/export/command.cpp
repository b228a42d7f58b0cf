// Export command.
#include "export/command.h"

#include "export/texts.h"

ResultadoExportacion Exportar(IVentanaExportacion& ventana) {
  TExportador exportador;
  exportador.LeerRutaFavoritos();
  if (exportador.rutaFavoritos.empty() || !FolderExists(exportador.rutaFavoritos)) {
    ventana.Mensaje(TipoMensaje::Error, kMsgSinFavoritos);
    return ResultadoExportacion::SinFavoritos;
  }
  exportador.RecorrerCarpeta(exportador.rutaFavoritos, 1);
  OrdenarUrls(exportador.listaUrl);
  return exportador.GenerarHtml(ventana) ? ResultadoExportacion::Guardada : ResultadoExportacion::NombreIncorrecto;
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void ExportarFavoritos(IVentanaExportacion& ventana) {
  const std::string fichero = ventana.TextoFichero();
  if (Exportar(ventana) != ResultadoExportacion::Guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(fichero)) ventana.Mensaje(TipoMensaje::Error, kMsgSinNavegador);
}
