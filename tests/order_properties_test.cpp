// The order is a strict weak ordering on any names at all (std::sort needs one), and it keeps
// every folder's subtree together.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "export/entrada.h"
#include "support/comparar_url.h"
#include "support/cp1252.h"

namespace {

const PaginaCodigos1252 kPagina;

// Pieces that stress the order: separators, empty names, names that prefix each other, code page
// 1252 letters above 0x7F, characters outside it, and bytes that are not UTF-8 at all (several
// of which read as the same replacement character, so that unequal strings compare equal).
const char* const kPiezas[] = {"",        "\\",  "a",    "A",      "News", "News Sites", "News\\Local", "é",
                               "€",       "ÿ",   "Ω",    "日本",   "😀",   " ",          ".",           "0",
                               "z",       "\xFF", "\xFE", "\xC3",  "\xED\xA0\x80", "~", "a\\", "\\b"};

std::string NombreAlAzar(std::mt19937& azar) {
  std::string nombre;
  const int piezas = static_cast<int>(azar() % 5);
  for (int i = 0; i < piezas; ++i) nombre += kPiezas[azar() % std::size(kPiezas)];
  return nombre;
}

std::vector<TUrlRec> EntradasAlAzar(unsigned semilla, std::size_t cuantas) {
  std::mt19937 azar(semilla);
  std::vector<TUrlRec> lista;
  for (std::size_t i = 0; i < cuantas; ++i) {
    lista.push_back({NombreAlAzar(azar), NombreAlAzar(azar), "u", 1});
    if (azar() % 8 == 0) lista.push_back(lista.back());  // equal keys too
  }
  return lista;
}

TEST(OrderProperties, IsAStrictWeakOrderingOnRandomNames) {
  for (const unsigned semilla : {1u, 2u, 3u}) {
    SCOPED_TRACE(semilla);
    const std::vector<TUrlRec> lista = EntradasAlAzar(semilla, 250);
    const std::size_t n = lista.size();
    std::vector<int> r(n * n);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) r[i * n + j] = CompararUrl(lista[i], lista[j], kPagina);
    }
    const auto menor = [&](std::size_t i, std::size_t j) { return r[i * n + j] < 0; };
    const auto equivalente = [&](std::size_t i, std::size_t j) { return r[i * n + j] == 0; };
    std::size_t fallos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      fallos += menor(i, i);                                                         // irreflexive
      for (std::size_t j = 0; j < n; ++j) fallos += menor(i, j) && menor(j, i);    // asymmetric
    }
    std::mt19937 azar(semilla);
    for (int t = 0; t < 300000; ++t) {
      const std::size_t a = azar() % n, b = azar() % n, c = azar() % n;
      fallos += menor(a, b) && menor(b, c) && !menor(a, c);                          // transitive
      fallos += equivalente(a, b) && equivalente(b, c) && !equivalente(a, c);        // so is equivalence
    }
    EXPECT_EQ(fallos, 0u);
  }
}

bool Dentro(const std::string& carpeta, const std::string& raiz) {
  return carpeta == raiz || carpeta.rfind(raiz + "\\", 0) == 0;
}

TEST(OrderProperties, EveryFolderSubtreeIsContiguousAfterSorting) {
  for (const unsigned semilla : {4u, 5u, 6u}) {
    SCOPED_TRACE(semilla);
    const TListaUrl ordenada(EntradasAlAzar(semilla, 400), kPagina);
    const std::vector<TUrlRec>& lista = ordenada.Entradas();
    for (const TUrlRec& carpeta : lista) {
      if (carpeta.Carpeta.empty()) continue;
      const auto primero = std::find_if(lista.begin(), lista.end(),
                                        [&](const TUrlRec& e) { return Dentro(e.Carpeta, carpeta.Carpeta); });
      const auto despues = std::find_if_not(primero, lista.end(),
                                            [&](const TUrlRec& e) { return Dentro(e.Carpeta, carpeta.Carpeta); });
      EXPECT_TRUE(std::none_of(despues, lista.end(), [&](const TUrlRec& e) { return Dentro(e.Carpeta, carpeta.Carpeta); }))
          << "the subtree of " << carpeta.Carpeta << " is split";
    }
  }
}

}  // namespace
