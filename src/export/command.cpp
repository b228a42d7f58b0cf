// Export command.
#include "export/command.h"

#include <algorithm>
#include <memory>

#include "export/fuenteorden.h"
#include "export/source.h"
#include "export/texts.h"
#include "export/walk.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/folder.h"
#include "platform/path.h"

namespace {

// Where IE's order of `raiz` is read: see PrepararExportacion. Nothing, and `motivo` set, when
// the hive the options name can't be read.
std::unique_ptr<IFuenteOrden> FuenteDeOrden(const TOpciones& opciones, const std::string& raiz, std::optional<std::string>& motivo) {
  // A hive named in the options comes before both the live registry and a hive beside the folder,
  // and it has no fallback: `motivo` makes the caller stop instead of exporting in another order.
  if (opciones.registro) {
    auto colmena = std::make_unique<FuenteColmena>(*opciones.registro, raiz);
    if (!colmena->Leida()) motivo = MsgRegistroIlegible(ShownPath(ExtendedPath(*opciones.registro)));
    return colmena->Leida() ? std::move(colmena) : nullptr;
  }
  // With no folder given, `raiz` was itself read from the live registry, so its order is looked
  // for there too.
  if (!opciones.carpeta) return std::make_unique<FuenteRegistro>(raiz);
  // A folder given by name may be the user's own, whose order is the live registry's.
  std::string propia;
  // A failed read of the user's own path must not stop the export of a folder given by name:
  // `propia` stays empty and the search goes on to the hive. PrepararExportacion lets the same
  // exception through, as there the path is the only one it has.
  try {
    propia = LeerRutaFavoritos();
  } catch (const ERegistryException&) {
  }
  if (!propia.empty() && SamePath(ExtendedPath(propia), raiz)) return std::make_unique<FuenteRegistro>(raiz);
  // For a profile kept in a backup: a `raiz` of D:\Backup\User\Favorites looks for
  // D:\Backup\User\NTUSER.DAT. Nobody asked for this hive by name, so one that can't be read sets
  // no `motivo` and leaves FuenteVacia as the source.
  auto colmena = std::make_unique<FuenteColmena>(JoinPath(FolderOf(raiz), "NTUSER.DAT"), raiz);
  if (colmena->Leida()) return colmena;
  return std::make_unique<FuenteVacia>(raiz);
}

}  // namespace

// Each early return leaves `motivo` set and `texto` empty, so callers must look at `motivo` before
// saving.
TExportacionPreparada PrepararExportacion(const TOpciones& opciones, IEtapas& etapas) {
  TExportacionPreparada preparada;
  const std::optional<std::string>& carpeta = opciones.carpeta;
  const std::string dada = carpeta ? *carpeta : LeerRutaFavoritos();
  if (!carpeta && dada.empty()) {
    preparada.motivo = kMsgRegistroSinFavoritos;
    return preparada;
  }
  const std::string raiz = ExtendedPath(dada);
  preparada.motivo = MotivoRaizIlegible(raiz, MsgCarpetaEsFichero);
  if (preparada.motivo) return preparada;
  std::unique_ptr<IFuenteOrden> fuente;
  if (opciones.conservar) {
    fuente = FuenteDeOrden(opciones, raiz, preparada.motivo);
    // Past this point a null `fuente` can only mean that `conservar` is off, which is what the
    // choice of LeerFavoritos below relies on.
    if (preparada.motivo) return preparada;
  }
  TFavoritos favoritos;
  if (fuente) {
    const ColacionUsuario colacion;
    const FaviconsDeSusFlujos deSusFlujos;
    // TConservar holds references only: `fuente`, `colacion` and `deSusFlujos` must live until
    // LeerFavoritos returns.
    const TConservar conservar{*fuente, colacion, opciones.favicons != nullptr ? *opciones.favicons : deSusFlujos};
    favoritos = LeerFavoritos(raiz, etapas, &conservar);
  } else {
    favoritos = LeerFavoritos(raiz, etapas);
  }
  // Folder entries don't count: two folders and three shortcuts give 3, and a tree of empty
  // folders gives 0 though its list is not empty.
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

// `motivo` is tested because a preparation that failed also has 0 `accesos`, yet has no page to
// write over anything.
bool VaciaSobreOtra(const TExportacionPreparada& preparada, const std::string& fichero) {
  return !preparada.motivo && preparada.accesos == 0 && KindOf(fichero) == PathKind::File;
}

ResultadoExportacion InformarGuardado(const TExportacionPreparada& preparada, const TGuardado& guardado,
                                      IVentanaExportacion& ventana) {
  // The failed save is told first: unreadable entries matter only once there is a page that lacks
  // them.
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

// The window also serves as the IEtapas of the preparation, so it hears of the stages while the
// folder is read. Nothing is written when `motivo` is set.
ResultadoExportacion Exportar(IVentanaExportacion& ventana, const TOpciones& opciones) {
  const TExportacionPreparada preparada = PrepararExportacion(opciones, ventana);
  if (preparada.motivo) {
    ventana.Mensaje(TipoMensaje::Error, *preparada.motivo);
    return ResultadoExportacion::SinFavoritos;
  }
  return InformarGuardado(preparada, GenerarHtml(ventana.TextoFichero(), preparada.texto, ventana), ventana);
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void AbrirTrasGuardar(ResultadoExportacion resultado, IVentanaExportacion& ventana) {
  const bool guardada = resultado == ResultadoExportacion::Guardada || resultado == ResultadoExportacion::GuardadaIncompleta;
  // The window is asked only after a save, and a page saved with unreadable entries counts as one.
  if (!guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(ventana.TextoFichero())) ventana.Mensaje(TipoMensaje::Error, kMsgSinNavegador);
}

void IVentanaExportacion::FicheroIncorrecto(const std::string& causa) {
  Mensaje(TipoMensaje::Error, MsgNombreIncorrecto(causa));
  EnfocarFichero();
}

// VentanaConsola has to override this one: its Mensaje drops warnings, and the list would be lost.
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
