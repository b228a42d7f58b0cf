// IE's order.
#include "export/ordenie.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/ascii.h"
#include "base/utf8.h"

namespace {

constexpr std::uint32_t kFirmaFichero = 0xBEEF0004;  // the file entry's extension block

class Lector {
 public:
  explicit Lector(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Tamano() const { return bytes_.size(); }
  std::uint32_t U32(std::size_t en) const { return en + 4 <= bytes_.size() ? U16(en) | std::uint32_t{U16(en + 2)} << 16 : 0; }
  std::uint16_t U16(std::size_t en) const {
    if (en + 2 > bytes_.size()) return 0;
    return static_cast<std::uint16_t>(Byte(en) | Byte(en + 1) << 8);
  }
  unsigned Byte(std::size_t en) const { return en < bytes_.size() ? static_cast<unsigned char>(bytes_[en]) : 0u; }
  // A string that ends at its first zero, within [en, fin); where it ends, its terminator past.
  std::string_view Ansi(std::size_t en, std::size_t fin, std::size_t& despues) const {
    fin = std::min(fin, bytes_.size());
    std::size_t i = en;
    while (i < fin && bytes_[i] != '\0') ++i;
    despues = std::min(i + 1, fin);
    return en < fin ? bytes_.substr(en, i - en) : std::string_view();
  }
  std::string Utf16(std::size_t en, std::size_t fin, std::size_t& despues) const {
    fin = std::min(fin, bytes_.size());
    std::u16string texto;
    std::size_t i = en;
    for (; i + 1 < fin; i += 2) {
      const char16_t c = U16(i);
      if (c == 0) break;
      texto += c;
    }
    despues = std::min(i + 2, fin);
    return Utf8Of(texto);
  }

 private:
  std::string_view bytes_;
};

// Where the long name starts in the file entry's extension block, by the block's version: 3
// (Windows XP and 2003), 7 (Vista), 8 (7 and 8.0), 9 (8.1 and later). Other versions are not
// documented: their items are named by their 8.3 name alone.
std::size_t InicioNombreLargo(std::uint16_t version) {
  switch (version) {
    case 3: return 20;
    case 7: return 38;
    case 8: return 42;
    case 9: return 46;
    default: return 0;
  }
}

// A file system shell item (class 0x30 to 0x3F): its 8.3 or only name at byte 14, in UTF-16 where
// the class says so, else in the ANSI code page. From Windows XP on, an extension block follows,
// found by the offset in the item's last two bytes, which holds the long name; before XP a second
// name follows the first instead, and the first is the long one.
bool LeerElemento(const Lector& item, const DesdeAnsiFn& desdeAnsi, TElementoOrden& elemento) {
  const std::size_t tamano = item.Tamano();
  const unsigned clase = item.Byte(2);
  if ((clase & 0x70) != 0x30) return true;  // not a file or folder: it names nothing, and harms nothing
  if (tamano < 16) return false;
  const bool utf16 = (clase & 0x04) != 0;
  const auto nombre = [&](std::size_t en, std::size_t& despues) {
    return utf16 ? item.Utf16(en, tamano, despues) : desdeAnsi(item.Ansi(en, tamano, despues));
  };
  std::size_t despues = 0;
  const std::string primero = nombre(14, despues);
  const std::size_t bloque = item.U16(tamano - 2);
  if (bloque >= despues && bloque + 8 <= tamano - 2 && item.U32(bloque + 4) == kFirmaFichero) {
    const std::size_t largoBloque = item.U16(bloque);
    if (largoBloque < 10 || bloque + largoBloque > tamano) return false;
    elemento.corto = primero;
    if (const std::size_t inicio = InicioNombreLargo(item.U16(bloque + 2))) {
      if (inicio + 2 > largoBloque - 2) return false;
      std::size_t fin = 0;
      elemento.largo = item.Utf16(bloque + inicio, bloque + largoBloque - 2, fin);
    }
    return true;
  }
  std::size_t fin = 0;
  const std::string segundo = nombre(despues, fin);
  elemento.largo = primero;
  elemento.corto = segundo.empty() ? primero : segundo;
  return true;
}

// Names compare as Windows compares file names, ASCII letters without regard to case.
std::string Plegado(std::string_view nombre) {
  std::string plegado(nombre);
  std::transform(plegado.begin(), plegado.end(), plegado.begin(), LowerAscii);
  return plegado;
}

// A place among siblings as a part of a key, whose bytes order as the number does.
std::string Lugar(std::uint32_t valor) {
  std::string clave;
  for (int i = 3; i >= 0; --i) clave += static_cast<char>((valor >> (8 * i)) & 0xFF);
  return clave;
}

// A folder's children: its shortcuts and its folders, those that carry the system attribute (and
// have no entry) included. Names are views into the entries, which stay where they are until the
// end: few allocations, as there is a child for every favorite.
struct Carpeta;
struct Hijo {
  std::string_view nombre;  // a folder's name; a shortcut's file name less "url"
  Carpeta* carpeta;         // the folder's own, or none for a shortcut
  std::size_t entrada;      // the shortcut's entry
  bool listado = false;     // in the folder's order, at `indice`
  std::uint32_t indice = 0;
  std::string clave{};      // else its place by the collation
};
struct Carpeta {
  std::vector<Hijo> hijos;
  std::uint32_t lugar = 0;   // among its siblings
  TListaUrl::Clave clave{};  // its folders' places, then its own
};

// Marks the children that the folder's order lists, by file name without regard to ASCII case,
// as Windows compares names, else by the 8.3 name the file system gives.
void MarcarListados(std::vector<Hijo>& hijos, const std::vector<TElementoOrden>& orden, IFuenteOrden& fuente,
                    const std::string& rutaCarpeta) {
  std::unordered_map<std::string, Hijo*> porNombre;
  for (Hijo& hijo : hijos) porNombre.emplace(Plegado(std::string(hijo.nombre) + (hijo.carpeta != nullptr ? "" : "url")), &hijo);
  std::optional<std::unordered_map<std::string, std::string>> porCorto;  // short name, folded, to long
  for (const TElementoOrden& elemento : orden) {
    auto hallado = porNombre.find(Plegado(elemento.largo));
    if (hallado == porNombre.end() && !elemento.corto.empty()) {
      if (!porCorto) {
        porCorto.emplace();
        for (const auto& [largo, corto] : fuente.NombresCortos(rutaCarpeta)) (*porCorto)[Plegado(corto)] = largo;
      }
      const auto largo = porCorto->find(Plegado(elemento.corto));
      if (largo != porCorto->end()) hallado = porNombre.find(Plegado(largo->second));
    }
    if (hallado != porNombre.end() && !hallado->second->listado) {
      hallado->second->listado = true;
      hallado->second->indice = elemento.indice;
    }
  }
}

// The Favorites Bar: the top-level folder the registry names, else "Links", else Spanish XP's
// "Vínculos".
void MarcarBarra(std::vector<TUrlRec>& entradas, IFuenteOrden& fuente) {
  const std::optional<std::string> nombrado = fuente.NombreBarra();
  const std::vector<std::string> barras =
      nombrado ? std::vector<std::string>{*nombrado} : std::vector<std::string>{"Links", "Vínculos"};
  for (const std::string& barra : barras) {
    const auto es = std::find_if(entradas.begin(), entradas.end(), [&](const TUrlRec& e) {
      return e.EsCarpeta() && e.Carpeta.find('\\') == std::string::npos && Plegado(e.Carpeta) == Plegado(barra);
    });
    if (es != entradas.end()) {
      es->Barra = true;
      return;
    }
  }
}

}  // namespace

std::optional<std::vector<TElementoOrden>> LeerOrden(std::string_view valor, const DesdeAnsiFn& desdeAnsi) {
  const Lector lector(valor);
  if (valor.size() < 20) return std::nullopt;
  const std::uint32_t cuantos = lector.U32(16);
  if (cuantos > (valor.size() - 20) / 10) return std::nullopt;  // each record holds ten bytes at least
  std::vector<TElementoOrden> elementos;
  elementos.reserve(cuantos);
  std::size_t en = 20;
  for (std::uint32_t i = 0; i < cuantos; ++i) {
    const std::uint32_t tamano = lector.U32(en);
    if (tamano < 10 || tamano > valor.size() - en) return std::nullopt;
    TElementoOrden elemento;
    elemento.indice = lector.U32(en + 4);
    const std::string_view lista = valor.substr(en + 8, tamano - 8);
    const std::size_t tamanoItem = Lector(lista).U16(0);
    if (tamanoItem > lista.size() || (tamanoItem != 0 && tamanoItem < 3)) return std::nullopt;
    if (tamanoItem != 0 && !LeerElemento(Lector(lista.substr(0, tamanoItem)), desdeAnsi, elemento)) return std::nullopt;
    elementos.push_back(std::move(elemento));
    en += tamano;
  }
  return elementos;
}

TListaUrl OrdenarComoIE(std::vector<TUrlRec> entradas, IFuenteOrden& fuente, const IColacion& colacion) {
  std::unordered_map<std::string_view, Carpeta> carpetas;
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

  const DesdeAnsiFn desdeAnsi = [&](std::string_view ansi) { return fuente.DesdeAnsi(ansi); };
  std::vector<std::uint32_t> lugarAcceso(entradas.size());
  for (auto& [ruta, carpeta] : carpetas) {
    std::vector<Hijo>& hijos = carpeta.hijos;
    const std::string rutaCarpeta(ruta);
    const std::optional<std::string> valor = fuente.Orden(rutaCarpeta);
    if (const std::optional<std::vector<TElementoOrden>> orden = valor ? LeerOrden(*valor, desdeAnsi) : std::nullopt) {
      MarcarListados(hijos, *orden, fuente, rutaCarpeta);
    }
    // The listed by their index; the rest after them, folders first, each by the collation; ties,
    // as a damaged order can give, by name.
    for (Hijo& hijo : hijos) {
      const std::string_view mostrado = hijo.carpeta != nullptr ? hijo.nombre : hijo.nombre.substr(0, hijo.nombre.size() - 1);
      if (!hijo.listado) hijo.clave = colacion.Clave(mostrado);
    }
    const auto grupo = [](const Hijo& h) { return h.listado ? 0 : h.carpeta != nullptr ? 1 : 2; };
    std::sort(hijos.begin(), hijos.end(), [&](const Hijo& a, const Hijo& b) {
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

  MarcarBarra(entradas, fuente);

  // Each folder's key, parents before children: its parent's, then its own place.
  std::vector<Carpeta*> pendientes{&carpetas[std::string_view()]};
  while (!pendientes.empty()) {
    Carpeta* padre = pendientes.back();
    pendientes.pop_back();
    for (const Hijo& hijo : padre->hijos) {
      if (hijo.carpeta == nullptr) continue;
      hijo.carpeta->clave.reserve(padre->clave.size() + 1);
      hijo.carpeta->clave = padre->clave;
      hijo.carpeta->clave.push_back(Lugar(hijo.carpeta->lugar));
      pendientes.push_back(hijo.carpeta);
    }
  }
  std::vector<TListaUrl::Clave> claves;
  claves.reserve(entradas.size());
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const TListaUrl::Clave& deCarpeta = carpetas[entradas[i].Carpeta].clave;
    TListaUrl::Clave clave;
    clave.reserve(deCarpeta.size() + 1);
    clave = deCarpeta;
    if (!entradas[i].EsCarpeta()) clave.push_back(Lugar(lugarAcceso[i]));
    claves.push_back(std::move(clave));
  }
  return TListaUrl(std::move(entradas), std::move(claves));
}
