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

// Each key is worked out once, not at every comparison.
TListaUrl::TListaUrl(std::vector<TUrlRec> lista, const ICodePage& pagina) {
  std::vector<TClave> claves;
  claves.reserve(lista.size());
  // A folder's entries come one after the other, and share its key.
  const std::string* carpeta = nullptr;
  std::string claveCarpeta;
  for (const TUrlRec& e : lista) {
    if (carpeta == nullptr || *carpeta != e.Carpeta) claveCarpeta = ClaveOrden(e.Carpeta, pagina);
    carpeta = &e.Carpeta;
    claves.push_back({claveCarpeta, ClaveOrden(e.Nombre, pagina)});
  }
  *this = TListaUrl(std::move(lista), std::move(claves));
}

TListaUrl::TListaUrl(std::vector<TUrlRec> lista, std::vector<TClave> claves) {
  std::vector<std::size_t> orden(lista.size());
  std::iota(orden.begin(), orden.end(), std::size_t{0});
  std::sort(orden.begin(), orden.end(), [&](std::size_t x, std::size_t y) { return claves[x] < claves[y]; });
  std::vector<TUrlRec> ordenada;
  ordenada.reserve(lista.size());
  for (const std::size_t i : orden) ordenada.push_back(std::move(lista[i]));
  entradas_ = std::move(ordenada);
}
