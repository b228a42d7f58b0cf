// Favorites walk.
#include "export/walk.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/folder.h"
#include "platform/inifile.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

bool EsAccesoDirecto(const std::string& nombre) {
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string::npos || nombre.size() - punto != 4) return false;
  std::string extension = nombre.substr(punto);
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension == ".URL";
}

// What a shortcut leads to. A target outside the ANSI code page is in the UTF-7 section; the
// plain one then holds '?' for it.
struct TDestino {
  bool borrado = false;             // gone between the listing and the read
  std::optional<std::string> url;   // nothing when the file could not be read
};
TDestino LeerDestino(const std::string& fichero, std::uint64_t tamano) {
  const IniFile acceso(fichero, tamano);
  if (!acceso.Read()) return {acceso.Gone(), std::nullopt};
  if (const std::optional<std::string> unicode = acceso.Value("InternetShortcut.W", "URL")) {
    std::string destino = FromUtf7(*unicode);
    if (!destino.empty()) return {false, destino};
  }
  return {false, acceso.Value("InternetShortcut", "URL").value_or(kSinRuta)};
}

// Depth first, with a stack of its own rather than the call stack: a chain of folders can be as
// deep as a path can be long, thousands of levels. Every child's path is its parent's and its own
// name as the disk has it, never normalised again: so a name that ends in a dot or a space, or
// that is a device's ("aux.url"), is the file it is.
//
// The real tree first, whatever order the disk lists it in, so that every real folder has its
// contents; the links met on the way after it, in the order met, each walked only if no way
// walked its folder before: a link into the tree, or back up it, comes empty, and of several
// links to one folder outside it the first takes the contents. Only links are told apart by the
// folder they lead to: a real folder is never dropped for looking like another.
template <typename Visita>
void Recorrer(const std::string& raiz, IEtapas& etapas, std::vector<TIlegible>& ilegibles, Visita visita) {
  struct Marco {
    std::string ruta;
    std::int32_t nivel;
    FolderSearch busqueda;
  };
  const std::string inicio = ExtendedPath(raiz);
  const std::size_t corte = JoinPath(inicio, "").size();
  const auto relativa = [corte](const std::string& ruta) { return ruta.size() > corte ? ruta.substr(corte) : std::string(); };
  std::vector<std::unique_ptr<Marco>> pila;
  std::deque<std::pair<std::string, std::int32_t>> enlaces;
  std::vector<std::string> reales;       // every folder walked, by the time links are looked at
  std::size_t identificadas = 0;         // how many of them are in `recorridas`
  std::set<FolderId> recorridas;
  // A folder deleted since its parent was listed is left out, entry and all.
  const auto abrir = [&](const std::string& carpeta, std::int32_t nivel) -> Marco* {
    auto marco = std::unique_ptr<Marco>(new Marco{carpeta, nivel, FolderSearch(carpeta)});
    if (marco->busqueda.Gone()) return nullptr;
    reales.push_back(carpeta);
    pila.push_back(std::move(marco));
    return pila.back().get();
  };

  abrir(inicio, 1);
  FolderItem item;
  for (;;) {
    if (pila.empty()) {
      if (enlaces.empty()) return;
      const auto [enlace, nivel] = enlaces.front();
      enlaces.pop_front();
      for (; identificadas < reales.size(); ++identificadas) {
        if (const std::optional<FolderId> id = IdentifyFolder(reales[identificadas])) recorridas.insert(*id);
      }
      const std::optional<FolderId> id = IdentifyFolder(enlace);
      if (!id || !recorridas.insert(*id).second) continue;
      abrir(enlace, nivel);
      continue;
    }
    if (etapas.Cancelada()) throw ExportacionCancelada{};
    Marco& actual = *pila.back();
    if (!actual.busqueda.Next(item)) {
      if (actual.busqueda.Error() != 0) ilegibles.push_back({ShownPath(actual.ruta), true});
      pila.pop_back();
      continue;
    }
    if (item.name == "." || item.name == "..") continue;
    const std::string completa = JoinPath(actual.ruta, item.name);
    const std::int32_t nivel = actual.nivel;
    if (item.IsFolder()) {
      const TUrlRec carpeta{relativa(completa), {}, {}, nivel};
      const bool propia = (item.attributes & kAttributeSystem) == 0;
      if (item.IsLink()) {
        enlaces.emplace_back(completa, nivel + 1);
        if (propia && !visita(carpeta)) return;
      } else if (abrir(completa, nivel + 1) != nullptr) {
        if (propia && !visita(carpeta)) return;
      }
    } else if (EsAccesoDirecto(item.name)) {
      // One that can't be read is on the page as ever, without its address, and is told; one
      // deleted meanwhile is no longer a favorite.
      const TDestino destino = LeerDestino(completa, item.size);
      etapas.AccesoLeido();
      if (destino.borrado) continue;
      if (!destino.url) ilegibles.push_back({ShownPath(completa), false});
      TUrlRec enlace{relativa(actual.ruta), item.name.substr(0, item.name.size() - 3), destino.url.value_or(kSinRuta), nivel};
      if (!visita(std::move(enlace))) return;
    }
  }
}

}  // namespace

std::string LeerRutaFavoritos() { return ReadUserString(kClaveCarpetas, kValorFavoritos); }

TRecorrido RecorrerCarpeta(const std::string& raiz, IEtapas& etapas) {
  TRecorrido recorrido;
  Recorrer(raiz, etapas, recorrido.ilegibles, [&](TUrlRec e) {
    recorrido.entradas.push_back(std::move(e));
    return true;
  });
  return recorrido;
}

void RecorrerHasta(const std::string& raiz, IEtapas& etapas, const std::function<bool(const TUrlRec&)>& visita) {
  std::vector<TIlegible> ilegibles;
  Recorrer(raiz, etapas, ilegibles, visita);
}

TFavoritos LeerFavoritos(const std::string& raiz, IEtapas& etapas) {
  TRecorrido recorrido = RecorrerCarpeta(raiz, etapas);
  etapas.Terminada(Etapa::Recorrido);
  // Told in a fixed order, whatever order the disk lists them in.
  std::sort(recorrido.ilegibles.begin(), recorrido.ilegibles.end(),
            [](const TIlegible& a, const TIlegible& b) { return a.ruta < b.ruta; });
  TFavoritos favoritos{TListaUrl(std::move(recorrido.entradas), AnsiCodePage()), std::move(recorrido.ilegibles)};
  etapas.Terminada(Etapa::Orden);
  return favoritos;
}
