// Source check.
#include "export/origen.h"

#include "export/explicacion.h"
#include "export/recorrido.h"
#include "export/textos.h"
#include "platform/folder.h"
#include "platform/path.h"

std::optional<std::string> MotivoRaizIlegible(const std::string& raiz, std::string (*comoFichero)(const std::string&)) {
  const std::string ruta = ShownPath(raiz);
  const PathCheck estado = CheckPath(raiz);
  switch (estado.state) {
    case PathState::Missing: return MsgSinCarpeta(ruta);
    case PathState::File: return comoFichero(ruta);
    case PathState::Unknown: return MsgCarpetaIncomprobable(ruta, ExplicarIncomprobable(estado.error));
    case PathState::Folder: break;
  }
  const FolderSearch busqueda(raiz);
  if (busqueda.Gone()) return MsgSinCarpeta(ruta);
  if (busqueda.Error() != 0) return ExplicarCarpetaIlegible(ruta, busqueda.Error());
  return std::nullopt;
}

std::optional<std::string> ResolverCarpeta(const std::string& raiz, TCarpetaDada& dada) {
  dada = TCarpetaDada{raiz, nullptr, {}};
  if (!EsCarpetaDePerfil(raiz)) return std::nullopt;
  // A profile's folder stands for its Favorites, wherever its registry says they are.
  auto perfil = std::make_shared<TRegistroPerfil>(AbrirRegistroPerfil(raiz));
  TFavoritosPerfil favoritos = UbicarFavoritos(raiz, *perfil, kCarpetaDada);
  dada = TCarpetaDada{favoritos.ruta, std::move(perfil), std::move(favoritos.pasados)};
  std::optional<std::string> motivo = MotivoRaizIlegible(favoritos.ruta, MsgCarpetaEsFichero);
  if (!motivo) return std::nullopt;
  return MsgFavoritosDelPerfil(ShownPath(raiz), *motivo);
}

// A folder that can't be a source is told at once, as a user expects when dropping it: nothing
// is walked past the first shortcut, so a real Favorites folder answers at once.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos, IEtapas& etapas, TCarpetaDada& dada) {
  if (elementos.size() != 1) return std::string(kMsgVariosElementos);
  const std::string raiz = ExtendedPath(elementos.front());
  if (std::optional<std::string> motivo = MotivoRaizIlegible(raiz, MsgNoEsCarpeta)) return motivo;
  if (std::optional<std::string> motivo = ResolverCarpeta(raiz, dada)) return motivo;
  bool tiene = false;
  const std::vector<TIlegible> ilegibles =
      RecorrerHasta(dada.favoritos, etapas, [&](const TUrlRec& e) { return !(tiene = !e.EsCarpeta()); });
  // What can't be read may hold them: the export tells what it is.
  if (!tiene && ilegibles.empty()) return MsgSinAccesosDirectos(ShownPath(dada.favoritos));
  return std::nullopt;
}
