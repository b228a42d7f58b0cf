// Source check.
#include "export/source.h"

#include "export/texts.h"
#include "export/walk.h"
#include "platform/folder.h"
#include "platform/path.h"

// A folder that can't be a source is told at once, as a user expects when dropping it: nothing
// is walked past the first shortcut, so a real Favorites folder answers at once.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos, IEtapas& etapas) {
  if (elementos.size() != 1) return std::string(kMsgVariosElementos);
  const std::string ruta = FullPath(elementos.front());
  switch (KindOf(ruta)) {
    case PathKind::Missing: return MsgSinCarpeta(ruta);
    case PathKind::File: return MsgNoEsCarpeta(ruta);
    case PathKind::Folder: break;
  }
  if (FolderSearch(ruta).Failed()) return MsgCarpetaIlegible(ruta);
  bool tiene = false;
  RecorrerHasta(ruta, etapas, [&](const TUrlRec& e) { return !(tiene = !e.EsCarpeta()); });
  if (!tiene) return MsgSinAccesosDirectos(ruta);
  return std::nullopt;
}

std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos) {
  IEtapas ninguna;
  return MotivoOrigenInvalido(elementos, ninguna);
}
