// Export command.
#include "export/exportacion.h"

#include <algorithm>
#include <memory>

#include "export/explicacion.h"
#include "export/fuenteorden.h"
#include "export/perfil.h"
#include "export/origen.h"
#include "export/textos.h"
#include "export/recorrido.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/folder.h"
#include "platform/path.h"

namespace {

// The user's own Favorites, whose order is the live registry's, whatever name gives them.
bool SonLosPropios(const std::string& raiz) {
  std::string propia;
  try {
    propia = LeerRutaFavoritos();
  } catch (const ERegistryException&) {
  }
  return !propia.empty() && SamePath(ExtendedPath(propia), raiz);
}

// The order of a profile's registry, or why it is lost.
void OrdenDelPerfil(TRegistroPerfil& perfil, std::unique_ptr<IRegistroUsuario>& registro, TFuenteExportacion& fuente) {
  fuente.ordenPerdido = OrdenPerdido(perfil);
  registro = std::move(perfil.registro);
}

}  // namespace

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
  TFuenteExportacion fuente{raiz, carpeta.has_value()};

  // A profile's folder stands for its Favorites, wherever its registry says they are.
  std::optional<TRegistroPerfil> perfil;
  if (carpeta && EsCarpetaDePerfil(raiz)) {
    perfil = AbrirRegistroPerfil(raiz);
    fuente.raiz = UbicarFavoritos(raiz, *perfil).ruta;
    preparada.motivo = MotivoFavoritosIlegibles(raiz, fuente.raiz);
    if (preparada.motivo) return preparada;
  }

  std::unique_ptr<IRegistroUsuario> registro;
  if (opciones.conservar) {
    if (opciones.registro) {
      auto colmena = std::make_unique<TRegistroColmena>(*opciones.registro);
      if (!colmena->Leido()) {
        preparada.motivo = MsgRegistroIlegible(ShownPath(ExtendedPath(*opciones.registro)), ExplicarColmena(colmena->Lectura()));
        return preparada;
      }
      registro = std::move(colmena);
    } else if (perfil) {
      OrdenDelPerfil(*perfil, registro, fuente);
    } else if (!carpeta || SonLosPropios(raiz)) {
      registro = std::make_unique<TRegistroCargado>();
    } else if (KindOf(JoinPath(FolderOf(raiz), kColmenaPerfil)) != PathKind::Missing) {
      TRegistroPerfil alLado = AbrirRegistroPerfil(FolderOf(raiz));
      OrdenDelPerfil(alLado, registro, fuente);
    }
    fuente.registroOrden = registro.get();
  }
  return PrepararDesde(fuente, opciones.conservar, opciones.favicons, etapas);
}

TExportacionPreparada PrepararDesde(const TFuenteExportacion& fuente, bool conservar, const IFavicons* favicons, IEtapas& etapas) {
  TExportacionPreparada preparada;
  TFavoritos favoritos;
  if (conservar) {
    std::unique_ptr<IFuenteOrden> orden;
    if (fuente.registroOrden != nullptr) {
      orden = std::make_unique<TFuenteRegistro>(fuente.raiz, *fuente.registroOrden);
    } else {
      orden = std::make_unique<TFuenteVacia>(fuente.raiz);
    }
    const TColacionUsuario colacion;
    const TFaviconsDeSusFlujos deSusFlujos;
    const TConservar conservado{*orden, colacion, favicons != nullptr ? *favicons : deSusFlujos};
    favoritos = LeerFavoritos(fuente.raiz, etapas, &conservado);
  } else {
    favoritos = LeerFavoritos(fuente.raiz, etapas);
  }
  preparada.accesos = static_cast<std::size_t>(
      std::count_if(favoritos.lista.begin(), favoritos.lista.end(), [](const TUrlRec& e) { return !e.EsCarpeta(); }));
  // A folder given by name is refused without a shortcut, as when it is dropped on the window; the
  // registry's own may be empty.
  if (fuente.dada && preparada.accesos == 0) {
    preparada.motivo = MsgSinAccesosDirectos(ShownPath(fuente.raiz));
    return preparada;
  }
  preparada.texto = TextoPagina(favoritos.lista);
  preparada.ilegibles = std::move(favoritos.ilegibles);
  if (fuente.ordenPerdido) preparada.ilegibles.insert(preparada.ilegibles.begin(), *fuente.ordenPerdido);
  etapas.Terminada(TEtapa::Pagina);
  return preparada;
}

bool VaciaSobreOtra(const TExportacionPreparada& preparada, const std::string& fichero) {
  return !preparada.motivo && preparada.accesos == 0 && KindOf(fichero) == PathKind::File;
}

TResultadoExportacion InformarGuardado(const TExportacionPreparada& preparada, const TGuardado& guardado,
                                      IVentanaExportacion& ventana) {
  if (!guardado.guardada) {
    ventana.FicheroIncorrecto(guardado.causa);
    return TResultadoExportacion::NombreIncorrecto;
  }
  if (preparada.ilegibles.empty()) {
    ventana.Mensaje(TTipoMensaje::Informacion, kMsgExportada + ventana.TextoFichero());
    return TResultadoExportacion::Guardada;
  }
  ventana.GuardadaIncompleta(preparada.ilegibles);
  return TResultadoExportacion::GuardadaIncompleta;
}

TResultadoExportacion Exportar(IVentanaExportacion& ventana, const TOpciones& opciones) {
  const TExportacionPreparada preparada = PrepararExportacion(opciones, ventana);
  if (preparada.motivo) {
    ventana.Mensaje(TTipoMensaje::Error, *preparada.motivo);
    return TResultadoExportacion::SinFavoritos;
  }
  return InformarGuardado(preparada, GenerarHtml(ventana.TextoFichero(), preparada.texto, ventana), ventana);
}

// The page is opened only when this run saved it, so a stale or unrelated file never opens.
void AbrirTrasGuardar(TResultadoExportacion resultado, IVentanaExportacion& ventana) {
  const bool guardada = resultado == TResultadoExportacion::Guardada || resultado == TResultadoExportacion::GuardadaIncompleta;
  if (!guardada || !ventana.AbrirTrasExportar()) return;
  if (!ventana.AbrirFichero(ventana.TextoFichero())) ventana.Mensaje(TTipoMensaje::Error, kMsgSinNavegador);
}

void IVentanaExportacion::FicheroIncorrecto(const std::string& causa) {
  Mensaje(TTipoMensaje::Error, MsgNombreIncorrecto(causa));
  EnfocarFichero();
}

void IVentanaExportacion::GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) {
  Mensaje(TTipoMensaje::Advertencia, MsgExportadaIncompleta(TextoFichero(), ilegibles));
}

void TConsolaExportacion::Mensaje(TTipoMensaje tipo, const std::string& texto) {
  if (tipo == TTipoMensaje::Error) WriteLine(StandardStream::Error, texto);
}

// A script's log says which file and why, where the window has its one sentence.
void TConsolaExportacion::FicheroIncorrecto(const std::string& causa) { WriteLine(StandardStream::Error, causa); }

void TConsolaExportacion::GuardadaIncompleta(const std::vector<TIlegible>& ilegibles) {
  for (const TIlegible& ilegible : ilegibles) WriteLine(StandardStream::Error, MsgLineaIlegible(ilegible));
}
