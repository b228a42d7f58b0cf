// Export command.
#include "export/command.h"

#include "export/texts.h"
#include "platform/console.h"
#include "platform/folder.h"
#include "platform/text.h"

ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta) {
  const std::string raiz = carpeta ? *carpeta : LeerRutaFavoritos();
  if (!carpeta && raiz.empty()) {
    ventana.Mensaje(TipoMensaje::Error, kMsgRegistroSinFavoritos);
    return ResultadoExportacion::SinFavoritos;
  }
  if (KindOf(raiz) != PathKind::Folder) {
    ventana.Mensaje(TipoMensaje::Error, MsgSinCarpeta(FullPath(raiz)));
    return ResultadoExportacion::SinFavoritos;
  }
  return GenerarHtml(LeerFavoritos(raiz, ventana), ventana) ? ResultadoExportacion::Guardada
                                                            : ResultadoExportacion::NombreIncorrecto;
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void ExportarFavoritos(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta) {
  const std::string fichero = ventana.TextoFichero();
  if (Exportar(ventana, carpeta) != ResultadoExportacion::Guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(fichero)) ventana.Mensaje(TipoMensaje::Error, kMsgSinNavegador);
}

void VentanaConsola::Mensaje(TipoMensaje tipo, const std::string& texto) {
  if (tipo == TipoMensaje::Error) WriteLine(StandardStream::Error, texto);
}

// A script's log says which file and why, where the window has its one sentence.
void VentanaConsola::FicheroIncorrecto(const std::string& causa) { WriteLine(StandardStream::Error, causa); }
