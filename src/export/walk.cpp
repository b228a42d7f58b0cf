// Favorites walk.
#include "export/walk.h"

#include <algorithm>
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

// A target outside the ANSI code page is in the UTF-7 section; the plain one then holds '?' for
// it. Nothing when the file can't be read at all.
std::optional<std::string> LeerDestino(const std::string& fichero) {
  const IniFile acceso(fichero);
  if (!acceso.Read()) return std::nullopt;
  if (const std::optional<std::string> unicode = acceso.Value("InternetShortcut.W", "URL")) {
    std::string destino = FromUtf7(*unicode);
    if (!destino.empty()) return destino;
  }
  return acceso.Value("InternetShortcut", "URL").value_or(kSinRuta);
}

// Depth first, with a stack of its own rather than the call stack: a chain of folders can be as
// deep as a path can be long, thousands of levels. The root is put in its \\?\ form once, and
// every child's path is its parent's and its own name as the disk has it, never normalised again:
// so a name that ends in a dot or a space, or that is a device's ("aux.url"), is the file it is.
// A folder already walked, by whatever way, is not walked again: links that lead to one folder
// twice would otherwise multiply the tree, and a cycle would never end.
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
  std::set<std::pair<std::uint32_t, std::uint64_t>> recorridas;
  std::vector<std::unique_ptr<Marco>> pila;
  const auto entrar = [&](const std::string& carpeta, std::int32_t n) {
    // A file system that gives no folder an index of its own (some network shares answer 0)
    // can't tell two folders apart: each is walked.
    const std::optional<FolderId> id = IdentifyFolder(carpeta);
    if (id && id->index != 0 && !recorridas.emplace(id->volume, id->index).second) return;
    pila.push_back(std::unique_ptr<Marco>(new Marco{carpeta, n, FolderSearch(carpeta)}));
  };

  entrar(inicio, 1);
  FolderItem item;
  while (!pila.empty()) {
    if (etapas.Cancelada()) throw ExportacionCancelada{};
    Marco& actual = *pila.back();
    if (!actual.busqueda.Next(item)) {
      if (actual.busqueda.Failed()) ilegibles.push_back({ShownPath(actual.ruta), true});
      pila.pop_back();
      continue;
    }
    if (item.name == "." || item.name == "..") continue;
    const std::string completa = JoinPath(actual.ruta, item.name);
    const std::int32_t nivel = actual.nivel;
    if ((item.attributes & kAttributeDirectory) != 0) {
      if ((item.attributes & kAttributeSystem) == 0 && !visita(TUrlRec{relativa(completa), {}, {}, nivel})) return;
      entrar(completa, nivel + 1);
    } else if (EsAccesoDirecto(item.name)) {
      // One that can't be read is on the page as ever, without its address, and is told.
      std::optional<std::string> destino = LeerDestino(completa);
      etapas.AccesoLeido();
      if (!destino) ilegibles.push_back({ShownPath(completa), false});
      TUrlRec enlace{relativa(actual.ruta), item.name.substr(0, item.name.size() - 3), destino.value_or(kSinRuta), nivel};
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

TRecorrido RecorrerCarpeta(const std::string& raiz) {
  IEtapas ninguna;
  return RecorrerCarpeta(raiz, ninguna);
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

TFavoritos LeerFavoritos(const std::string& raiz) {
  IEtapas ninguna;
  return LeerFavoritos(raiz, ninguna);
}
