// Source check.
#include "export/origen.h"

#include "export/explicacion.h"
#include "export/perfil.h"
#include "export/textos.h"
#include "export/recorrido.h"
#include "platform/folder.h"
#include "platform/path.h"

std::optional<std::string> MotivoRaizIlegible(const std::string& raiz, std::string (*comoFichero)(const std::string&)) {
  const std::string ruta = ShownPath(raiz);
  switch (KindOf(raiz)) {
    case PathKind::Missing: return MsgSinCarpeta(ruta);
    case PathKind::File: return comoFichero(ruta);
    case PathKind::Folder: break;
  }
  const FolderSearch busqueda(raiz);
  if (busqueda.Gone()) return MsgSinCarpeta(ruta);
  if (busqueda.Error() != 0) return ExplicarCarpetaIlegible(ruta, busqueda.Error());
  return std::nullopt;
}

std::optional<std::string> MotivoFavoritosIlegibles(const std::string& perfil, const std::string& favoritos) {
  const std::optional<std::string> motivo = MotivoRaizIlegible(favoritos, MsgCarpetaEsFichero);
  if (!motivo) return std::nullopt;
  return MsgFavoritosDelPerfil(ShownPath(perfil), *motivo);
}

// A folder that can't be a source is told at once, as a user expects when dropping it: nothing
// is walked past the first shortcut, so a real Favorites folder answers at once.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos, IEtapas& etapas) {
  if (elementos.size() != 1) return std::string(kMsgVariosElementos);
  std::string raiz = ExtendedPath(elementos.front());
  if (std::optional<std::string> motivo = MotivoRaizIlegible(raiz, MsgNoEsCarpeta)) return motivo;
  // A profile's folder stands for its Favorites, wherever its registry says they are.
  if (EsCarpetaDePerfil(raiz)) {
    const std::string favoritos = UbicarFavoritos(raiz, AbrirRegistroPerfil(raiz)).ruta;
    if (std::optional<std::string> motivo = MotivoFavoritosIlegibles(raiz, favoritos)) return motivo;
    raiz = favoritos;
  }
  bool tiene = false;
  RecorrerHasta(raiz, etapas, [&](const TUrlRec& e) { return !(tiene = !e.EsCarpeta()); });
  if (!tiene) return MsgSinAccesosDirectos(ShownPath(raiz));
  return std::nullopt;
}
