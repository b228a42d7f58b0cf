// Export command.
#include "export/command.h"

#include <algorithm>

#include "export/save.h"
#include "export/texts.h"
#include "export/walk.h"
#include "platform/console.h"
#include "platform/folder.h"
#include "platform/path.h"

TExportacionPreparada PrepararExportacion(const std::optional<std::string>& carpeta, IEtapas& etapas) {
  TExportacionPreparada preparada;
  const std::string raiz = carpeta ? *carpeta : LeerRutaFavoritos();
  if (!carpeta && raiz.empty()) {
    preparada.motivo = kMsgRegistroSinFavoritos;
    return preparada;
  }
  switch (KindOf(raiz)) {
    case PathKind::Missing: preparada.motivo = MsgSinCarpeta(FullPath(raiz)); return preparada;
    case PathKind::File: preparada.motivo = MsgCarpetaEsFichero(FullPath(raiz)); return preparada;
    case PathKind::Folder: break;
  }
  TFavoritos favoritos = LeerFavoritos(raiz, etapas);
  preparada.accesos = static_cast<std::size_t>(
      std::count_if(favoritos.lista.begin(), favoritos.lista.end(), [](const TUrlRec& e) { return !e.EsCarpeta(); }));
  preparada.texto = TextoPagina(favoritos.lista);
  preparada.ilegibles = std::move(favoritos.ilegibles);
  etapas.Terminada(Etapa::Pagina);
  return preparada;
}

// A page with no shortcut at all over an existing one is most often a source that went wrong (a
// folder renamed, a backup not plugged in): the window asks first.
ResultadoExportacion GuardarExportacion(const TExportacionPreparada& preparada, IVentanaExportacion& ventana) {
  if (preparada.motivo) {
    ventana.Mensaje(TipoMensaje::Error, *preparada.motivo);
    return ResultadoExportacion::SinFavoritos;
  }
  if (preparada.accesos == 0 && KindOf(ventana.TextoFichero()) == PathKind::File &&
      !ventana.ReemplazarPorVacia()) {
    return ResultadoExportacion::Conservada;
  }
  if (!GenerarHtml(preparada.texto, preparada.ilegibles, ventana)) return ResultadoExportacion::NombreIncorrecto;
  return preparada.ilegibles.empty() ? ResultadoExportacion::Guardada : ResultadoExportacion::GuardadaIncompleta;
}

ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta) {
  return GuardarExportacion(PrepararExportacion(carpeta, ventana), ventana);
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void AbrirTrasGuardar(ResultadoExportacion resultado, IVentanaExportacion& ventana) {
  const bool guardada = resultado == ResultadoExportacion::Guardada || resultado == ResultadoExportacion::GuardadaIncompleta;
  if (!guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(ventana.TextoFichero())) ventana.Mensaje(TipoMensaje::Error, kMsgSinNavegador);
}

void VentanaConsola::Mensaje(TipoMensaje tipo, const std::string& texto) {
  if (tipo == TipoMensaje::Error) WriteLine(StandardStream::Error, texto);
}

// A script's log says which file and why, where the window has its one sentence.
void VentanaConsola::FicheroIncorrecto(const std::string& causa) { WriteLine(StandardStream::Error, causa); }

void VentanaConsola::GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) {
  for (const TIlegible& ilegible : ilegibles) WriteLine(StandardStream::Error, MsgLineaIlegible(ilegible));
}
