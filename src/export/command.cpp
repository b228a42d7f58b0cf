// Export command.
#include "export/command.h"

#include <algorithm>

#include "export/source.h"
#include "export/texts.h"
#include "export/walk.h"
#include "platform/console.h"
#include "platform/folder.h"
#include "platform/path.h"

TExportacionPreparada PrepararExportacion(const std::optional<std::string>& carpeta, IEtapas& etapas) {
  TExportacionPreparada preparada;
  const std::string dada = carpeta ? *carpeta : LeerRutaFavoritos();
  if (!carpeta && dada.empty()) {
    preparada.motivo = kMsgRegistroSinFavoritos;
    return preparada;
  }
  const std::string raiz = ExtendedPath(dada);
  preparada.motivo = MotivoRaizIlegible(raiz, MsgCarpetaEsFichero);
  if (preparada.motivo) return preparada;
  TFavoritos favoritos = LeerFavoritos(raiz, etapas);
  preparada.accesos = static_cast<std::size_t>(
      std::count_if(favoritos.lista.begin(), favoritos.lista.end(), [](const TUrlRec& e) { return !e.EsCarpeta(); }));
  // A folder given by name is refused without a shortcut, as when it is dropped on the window; the
  // registry's own may be empty.
  if (carpeta && preparada.accesos == 0) {
    preparada.motivo = MsgSinAccesosDirectos(ShownPath(raiz));
    return preparada;
  }
  preparada.texto = TextoPagina(favoritos.lista);
  preparada.ilegibles = std::move(favoritos.ilegibles);
  etapas.Terminada(Etapa::Pagina);
  return preparada;
}

bool VaciaSobreOtra(const TExportacionPreparada& preparada, const std::string& fichero) {
  return !preparada.motivo && preparada.accesos == 0 && KindOf(fichero) == PathKind::File;
}

ResultadoExportacion InformarGuardado(const TExportacionPreparada& preparada, const TGuardado& guardado,
                                      IVentanaExportacion& ventana) {
  if (!guardado.guardada) {
    ventana.FicheroIncorrecto(guardado.causa);
    return ResultadoExportacion::NombreIncorrecto;
  }
  if (preparada.ilegibles.empty()) {
    ventana.Mensaje(TipoMensaje::Informacion, kMsgExportada + ventana.TextoFichero());
    return ResultadoExportacion::Guardada;
  }
  ventana.GuardadaIncompleta(preparada.ilegibles);
  return ResultadoExportacion::GuardadaIncompleta;
}

ResultadoExportacion Exportar(IVentanaExportacion& ventana, const std::optional<std::string>& carpeta) {
  const TExportacionPreparada preparada = PrepararExportacion(carpeta, ventana);
  if (preparada.motivo) {
    ventana.Mensaje(TipoMensaje::Error, *preparada.motivo);
    return ResultadoExportacion::SinFavoritos;
  }
  return InformarGuardado(preparada, GenerarHtml(ventana.TextoFichero(), preparada.texto, ventana), ventana);
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void AbrirTrasGuardar(ResultadoExportacion resultado, IVentanaExportacion& ventana) {
  const bool guardada = resultado == ResultadoExportacion::Guardada || resultado == ResultadoExportacion::GuardadaIncompleta;
  if (!guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(ventana.TextoFichero())) ventana.Mensaje(TipoMensaje::Error, kMsgSinNavegador);
}

void IVentanaExportacion::FicheroIncorrecto(const std::string& causa) {
  Mensaje(TipoMensaje::Error, MsgNombreIncorrecto(causa));
  EnfocarFichero();
}

void IVentanaExportacion::GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) {
  Mensaje(TipoMensaje::Advertencia, MsgExportadaIncompleta(TextoFichero(), ilegibles));
}

void VentanaConsola::Mensaje(TipoMensaje tipo, const std::string& texto) {
  if (tipo == TipoMensaje::Error) WriteLine(StandardStream::Error, texto);
}

// A script's log says which file and why, where the window has its one sentence.
void VentanaConsola::FicheroIncorrecto(const std::string& causa) { WriteLine(StandardStream::Error, causa); }

void VentanaConsola::GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) {
  for (const TIlegible& ilegible : ilegibles) WriteLine(StandardStream::Error, MsgLineaIlegible(ilegible));
}
