// IE's order.
#include "export/ordenie.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/bytereader.h"
#include "base/utf8.h"

namespace {

constexpr std::size_t kCabeceraOrden = 20;  // the value's header; the count of items at byte 16
constexpr std::size_t kCuentaOrden = 16;
constexpr std::size_t kMenorRegistro = 10;  // size, sort index and a list's end at the least

// A place among siblings as a part of a key, whose bytes order as the number does.
std::string Lugar(std::uint32_t valor) {
  std::string clave;
  for (int i = 3; i >= 0; --i) clave += static_cast<char>((valor >> (8 * i)) & 0xFF);
  return clave;
}

// A folder's children: its shortcuts and its folders, those that carry the system attribute (and
// have no entry) included. Names are views into the entries, which stay where they are until the
// end: few allocations, as there is a child for every favorite.
struct TNodoCarpeta;
struct THijo {
  std::string_view nombre;  // a folder's name; a shortcut's file name less "url"
  TNodoCarpeta* carpeta;     // the folder's own, or none for a shortcut
  std::size_t entrada;      // the shortcut's entry
  bool listado = false;     // in the folder's order, at `indice`
  std::uint32_t indice = 0;
  std::string clave{};      // else its place by the collation
};
struct TNodoCarpeta {
  std::vector<THijo> hijos;
  std::uint32_t lugar = 0;   // among its siblings
  TListaUrl::TClave clave{};  // its folders' places, then its own
};

// Names in UTF-16, sorted as the file system compares them, each with what it names.
template <typename T>
class TPorNombre {
 public:
  explicit TPorNombre(CompareNamesFn comparar) : comparar_(comparar) {}
  void Anadir(std::string_view nombre, T cosa) { nombres_.emplace_back(Utf16Of(nombre), std::move(cosa)); }
  void Ordenar() {
    std::sort(nombres_.begin(), nombres_.end(), [&](const auto& a, const auto& b) { return comparar_(a.first, b.first) < 0; });
  }
  const T* Buscar(std::string_view nombre) const {
    const std::u16string buscado = Utf16Of(nombre);
    const auto hallado = std::lower_bound(nombres_.begin(), nombres_.end(), buscado,
                                          [&](const auto& a, const std::u16string& b) { return comparar_(a.first, b) < 0; });
    return hallado != nombres_.end() && comparar_(hallado->first, buscado) == 0 ? &hallado->second : nullptr;
  }

 private:
  CompareNamesFn comparar_;
  std::vector<std::pair<std::u16string, T>> nombres_;
};

// Marks the children that the folder's order lists, by file name as the file system compares
// names, else by the 8.3 name the file system gives.
void MarcarListados(std::vector<THijo>& hijos, const std::vector<TElementoOrden>& orden, IFuenteOrden& fuente,
                    const std::string& rutaCarpeta, CompareNamesFn comparar) {
  TPorNombre<THijo*> porNombre(comparar);
  for (THijo& hijo : hijos) porNombre.Anadir(std::string(hijo.nombre) + (hijo.carpeta != nullptr ? "" : "url"), &hijo);
  porNombre.Ordenar();
  std::optional<TPorNombre<std::string>> porCorto;  // short name to long
  for (const TElementoOrden& elemento : orden) {
    THijo* const* hallado = porNombre.Buscar(elemento.largo);
    if (hallado == nullptr && !elemento.corto.empty()) {
      if (!porCorto) {
        porCorto.emplace(comparar);
        for (const auto& [largo, corto] : fuente.NombresCortos(rutaCarpeta)) porCorto->Anadir(corto, largo);
        porCorto->Ordenar();
      }
      if (const std::string* largo = porCorto->Buscar(elemento.corto)) hallado = porNombre.Buscar(*largo);
    }
    if (hallado != nullptr && !(*hallado)->listado) {
      (*hallado)->listado = true;
      (*hallado)->indice = elemento.indice;
    }
  }
}

// The Favorites Bar: the top-level folder the registry names, else "Links", else Spanish XP's
// "Vínculos"; the first of them that is there.
void MarcarBarra(std::vector<TUrlRec>& entradas, IFuenteOrden& fuente, CompareNamesFn comparar) {
  std::vector<std::string> barras{"Links", "Vínculos"};
  if (const std::optional<std::string> nombrado = fuente.NombreBarra()) barras.insert(barras.begin(), *nombrado);
  for (const std::string& barra : barras) {
    const std::u16string buscado = Utf16Of(barra);
    const auto es = std::find_if(entradas.begin(), entradas.end(), [&](const TUrlRec& e) {
      return e.EsCarpeta() && e.Carpeta.find('\\') == std::string::npos && comparar(Utf16Of(e.Carpeta), buscado) == 0;
    });
    if (es != entradas.end()) {
      es->Barra = true;
      return;
    }
  }
}

}  // namespace

std::optional<std::vector<TElementoOrden>> LeerOrden(std::string_view valor, const TDesdeAnsiFn& desdeAnsi) {
  const ByteReader lector(valor);
  if (valor.size() < kCabeceraOrden) return std::nullopt;
  const std::uint32_t cuantos = lector.U32(kCuentaOrden);
  if (cuantos > (valor.size() - kCabeceraOrden) / kMenorRegistro) return std::nullopt;
  std::vector<TElementoOrden> elementos;
  elementos.reserve(cuantos);
  std::size_t en = kCabeceraOrden;
  for (std::uint32_t i = 0; i < cuantos; ++i) {
    const std::uint32_t tamano = lector.U32(en);
    if (tamano < kMenorRegistro || tamano > valor.size() - en) return std::nullopt;
    TElementoOrden elemento;
    elemento.indice = lector.U32(en + 4);
    const std::string_view lista = valor.substr(en + 8, tamano - 8);
    const std::size_t tamanoItem = ByteReader(lista).U16(0);
    if (tamanoItem > lista.size() || (tamanoItem != 0 && tamanoItem < 3)) return std::nullopt;
    if (tamanoItem != 0) {
      std::optional<TNombresElemento> nombres = LeerElementoShell(lista.substr(0, tamanoItem), desdeAnsi);
      if (!nombres) return std::nullopt;
      elemento.largo = std::move(nombres->largo);
      elemento.corto = std::move(nombres->corto);
    }
    elementos.push_back(std::move(elemento));
    en += tamano;
  }
  return elementos;
}

TListaUrl OrdenarComoIE(std::vector<TUrlRec> entradas, IFuenteOrden& fuente, const IColacion& colacion,
                        CompareNamesFn comparar) {
  std::unordered_map<std::string_view, TNodoCarpeta> carpetas;
  carpetas[std::string_view()];
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const std::string_view ruta = entradas[i].Carpeta;
    // Each folder's path is split once, not once for every entry under it.
    if (carpetas.count(ruta) == 0) {
      std::string_view padre;
      for (std::size_t inicio = 0;;) {
        const std::size_t fin = std::min(ruta.find('\\', inicio), ruta.size());
        const auto [carpeta, nueva] = carpetas.try_emplace(ruta.substr(0, fin));
        if (nueva) carpetas[padre].hijos.push_back({ruta.substr(inicio, fin - inicio), &carpeta->second, 0});
        if (fin == ruta.size()) break;
        padre = ruta.substr(0, fin);
        inicio = fin + 1;
      }
    }
    if (!entradas[i].EsCarpeta()) carpetas[ruta].hijos.push_back({entradas[i].Nombre, nullptr, i});
  }

  const TDesdeAnsiFn desdeAnsi = [&](std::string_view ansi) { return fuente.DesdeAnsi(ansi); };
  std::vector<std::uint32_t> lugarAcceso(entradas.size());
  for (auto& [ruta, carpeta] : carpetas) {
    std::vector<THijo>& hijos = carpeta.hijos;
    const std::string rutaCarpeta(ruta);
    const std::optional<std::string> valor = fuente.Orden(rutaCarpeta);
    if (const std::optional<std::vector<TElementoOrden>> orden = valor ? LeerOrden(*valor, desdeAnsi) : std::nullopt) {
      MarcarListados(hijos, *orden, fuente, rutaCarpeta, comparar);
    }
    // The listed by their index; the rest after them, folders first, each by the collation; ties,
    // as a damaged order can give, by name.
    for (THijo& hijo : hijos) {
      const std::string_view mostrado = hijo.carpeta != nullptr ? hijo.nombre : entradas[hijo.entrada].NombreMostrado();
      if (!hijo.listado) hijo.clave = colacion.Clave(mostrado);
    }
    const auto grupo = [](const THijo& h) { return h.listado ? 0 : h.carpeta != nullptr ? 1 : 2; };
    std::sort(hijos.begin(), hijos.end(), [&](const THijo& a, const THijo& b) {
      if (grupo(a) != grupo(b)) return grupo(a) < grupo(b);
      if (a.listado && a.indice != b.indice) return a.indice < b.indice;
      if (const int c = a.clave.compare(b.clave)) return c < 0;
      return a.nombre < b.nombre;
    });
    for (std::uint32_t lugar = 0; lugar < hijos.size(); ++lugar) {
      hijos[lugar].clave = std::string();  // placed: its key is done with
      if (hijos[lugar].carpeta != nullptr) {
        hijos[lugar].carpeta->lugar = lugar;
      } else {
        lugarAcceso[hijos[lugar].entrada] = lugar;
      }
    }
  }

  MarcarBarra(entradas, fuente, comparar);

  // Each folder's key, parents before children: its parent's, then its own place.
  std::vector<TNodoCarpeta*> pendientes{&carpetas[std::string_view()]};
  while (!pendientes.empty()) {
    TNodoCarpeta* padre = pendientes.back();
    pendientes.pop_back();
    for (const THijo& hijo : padre->hijos) {
      if (hijo.carpeta == nullptr) continue;
      hijo.carpeta->clave.reserve(padre->clave.size() + 1);
      hijo.carpeta->clave = padre->clave;
      hijo.carpeta->clave.push_back(Lugar(hijo.carpeta->lugar));
      pendientes.push_back(hijo.carpeta);
    }
  }
  std::vector<TListaUrl::TClave> claves;
  claves.reserve(entradas.size());
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const TListaUrl::TClave& deCarpeta = carpetas[entradas[i].Carpeta].clave;
    TListaUrl::TClave clave;
    clave.reserve(deCarpeta.size() + 1);
    clave = deCarpeta;
    if (!entradas[i].EsCarpeta()) clave.push_back(Lugar(lugarAcceso[i]));
    claves.push_back(std::move(clave));
  }
  return TListaUrl(std::move(entradas), std::move(claves));
}
