// Entry order.
#include "export/entrada.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/utf8.h"

namespace {

constexpr char32_t kSeparador = '\\';

// Ranks: the separator 0, a byte b of the code page b + 1, a character it lacks 257 + its code
// point, a byte that is not UTF-8 above them all. Ranks up to 0xFE are one byte; the rest are
// 0xFF and three bytes, big-endian, so that comparing keys byte by byte compares ranks one by one.
void AnadirRango(std::string& clave, std::uint32_t rango) {
  if (rango < 0xFF) {
    clave += static_cast<char>(rango);
    return;
  }
  clave += '\xFF';
  clave += static_cast<char>(rango >> 16);
  clave += static_cast<char>(rango >> 8);
  clave += static_cast<char>(rango);
}

// Each entry moved to its place in the same room, cycle by cycle: position k takes the entry at
// desde[k]. A second room as large as all the entries would cost more than the moves.
void Permutar(std::vector<TUrlRec>& lista, std::vector<std::size_t>& desde) {
  for (std::size_t k = 0; k < lista.size(); ++k) {
    if (desde[k] == k) continue;
    TUrlRec primera = std::move(lista[k]);
    std::size_t j = k;
    for (; desde[j] != k; j = std::exchange(desde[j], j)) lista[j] = std::move(lista[desde[j]]);
    lista[j] = std::move(primera);
    desde[j] = j;
  }
}

}  // namespace

std::string ClaveOrden(std::string_view texto, const ICodePage& pagina) {
  std::string clave, bytes;
  clave.reserve(texto.size() + 4);
  for (std::size_t i = 0; i < texto.size();) {
    const char32_t c = NextCharacter(texto, i);
    if (c == kSeparador) {
      AnadirRango(clave, 0);
    } else if (c < 0x80) {  // every ANSI code page keeps ASCII as it is
      AnadirRango(clave, c + 1);
    } else if (bytes.clear(), pagina.Bytes(c, bytes)) {
      for (const char b : bytes) AnadirRango(clave, static_cast<unsigned char>(b) + 1u);
    } else {
      AnadirRango(clave, 257 + static_cast<std::uint32_t>(c));
    }
  }
  return clave;
}

// Each key is worked out once, not at every comparison; a folder's once for the run of its entries,
// which come one after the other, and then ranked, so that an entry holds a number for it and
// compares numbers first. The position last: entries of equal keys keep the walk's order.
TListaUrl::TListaUrl(std::vector<TUrlRec> lista, const ICodePage& pagina) {
  struct TClaveEntrada {
    std::size_t carpeta;  // the run's, then its key's rank
    std::string nombre;
    std::size_t posicion;
    bool operator<(const TClaveEntrada& o) const {
      if (carpeta != o.carpeta) return carpeta < o.carpeta;
      if (const int c = nombre.compare(o.nombre)) return c < 0;
      return posicion < o.posicion;
    }
  };
  std::vector<std::string> carpetas;
  std::vector<TClaveEntrada> claves;
  claves.reserve(lista.size());
  const std::string* carpeta = nullptr;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TUrlRec& e = lista[i];
    if (carpeta == nullptr || *carpeta != e.Carpeta) carpetas.push_back(ClaveOrden(e.Carpeta, pagina));
    carpeta = &e.Carpeta;
    claves.push_back({carpetas.size() - 1, ClaveOrden(e.Nombre, pagina), i});
  }
  std::vector<std::size_t> porClave(carpetas.size());
  std::iota(porClave.begin(), porClave.end(), std::size_t{0});
  std::sort(porClave.begin(), porClave.end(), [&](std::size_t x, std::size_t y) { return carpetas[x] < carpetas[y]; });
  std::vector<std::size_t> rango(carpetas.size());
  for (std::size_t k = 0; k < porClave.size(); ++k) {
    const bool igual = k > 0 && carpetas[porClave[k]] == carpetas[porClave[k - 1]];
    rango[porClave[k]] = igual ? rango[porClave[k - 1]] : k;
  }
  for (TClaveEntrada& c : claves) c.carpeta = rango[c.carpeta];
  std::sort(claves.begin(), claves.end());
  std::vector<std::size_t> desde(claves.size());
  for (std::size_t k = 0; k < claves.size(); ++k) desde[k] = claves[k].posicion;
  claves = {};
  Permutar(lista, desde);
  entradas_ = std::move(lista);
}

TListaUrl::TListaUrl(std::vector<TUrlRec> lista, std::vector<TClave> claves) {
  std::vector<std::size_t> orden(lista.size());
  std::iota(orden.begin(), orden.end(), std::size_t{0});
  std::sort(orden.begin(), orden.end(), [&](std::size_t x, std::size_t y) { return claves[x] < claves[y]; });
  claves = {};
  Permutar(lista, orden);
  entradas_ = std::move(lista);
}
