// Fuzz target: IE's order from bytes a backup brings. A hive ("regf") through the hive reader,
// the Order values it finds through the Order reader; any other bytes through the Order reader
// directly; and what it reads through the sort of a small tree.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/colmena.h"
#include "export/ordenie.h"
#include "support/orden_ie.h"

namespace {

// Turns one input into a map of Order values by folder, then makes two kinds of check: a value
// that reads well gives no more items than its bytes could hold, and sorting a fixed six-entry
// tree loses no entry and puts no subfolder before its parent. The sort draws on the same map
// through the fake source. A failed check traps, which the fuzzer sees as a crash.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class Fuente : public IFuenteOrden {
 public:
  // Keyed by path below the favorites root, with "" for the root itself.
  std::map<std::string, std::string> ordenes;
  std::optional<std::string> Orden(const std::string& carpeta) override {
    const auto hallada = ordenes.find(carpeta);
    return hallada == ordenes.end() ? std::nullopt : std::optional<std::string>(hallada->second);
  }
  std::optional<std::string> NombreBarra() override { return std::nullopt; }
  std::map<std::string, std::string> NombresCortos(const std::string&) override { return {{"a.url", "A.URL"}}; }
  std::string DesdeAnsi(std::string_view ansi) override { return Latin1(ansi); }
};

class Colacion : public IColacion {
 public:
  std::string Clave(std::string_view nombre) const override { return std::string(nombre); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Fuente fuente;
  if (bytes.substr(0, 4) == "regf") {
    const TColmena colmena(bytes, CompararNombres);
    for (const char* carpeta : {"", "\\Noticias", "\\Grande", "\\Noticias\\Sub"}) {
      const std::optional<TValorColmena> valor = colmena.Valor(std::string(kClaveOrdenFavoritos) + carpeta, kValorOrden);
      // Drops the leading backslash, so "\Noticias\Sub" becomes "Noticias\Sub", as the entries
      // write it; "" has no character to skip.
      if (valor) fuente.ordenes[carpeta[0] ? carpeta + 1 : ""] = valor->datos;
    }
    static_cast<void>(colmena.Valor(kClaveBarraIE, kValorNombreBarra));
  } else {
    fuente.ordenes[""] = std::string(bytes);
    // The second half gives this folder different bytes: of 41, those from offset 20 on.
    fuente.ordenes["Noticias"] = std::string(bytes.substr(bytes.size() / 2));
  }
  for (const auto& [carpeta, valor] : fuente.ordenes) {
    if (const std::optional<std::vector<TElementoOrden>> orden = LeerOrden(valor, Latin1)) {
      // Allows one item per ten whole bytes: a 45-byte value may give four at most.
      Check(orden->size() <= valor.size() / 10);
    }
  }
  std::vector<TUrlRec> entradas = {{"", "a.", "http://a/", 1},         {"Noticias", "", "", 1},
                                   {"Noticias", "Diario.", "http://d/", 2}, {"Noticias\\Sub", "", "", 2},
                                   {"Links", "", "", 1},                  {"", "Zoo.", "http://z/", 1}};
  const TListaUrl lista = OrdenarComoIE(entradas, fuente, Colacion(), CompararNombres);
  Check(lista.size() == entradas.size());
  // Every folder's entries follow it.
  const auto& ordenadas = lista.Entradas();
  for (std::size_t i = 0; i < ordenadas.size(); ++i) {
    // The added backslash limits the match to paths below the folder, so "Noticias\Sub" may not
    // precede "Noticias".
    for (std::size_t j = 0; j < i; ++j) Check(!(ordenadas[j].Carpeta.rfind(ordenadas[i].Carpeta + "\\", 0) == 0 && ordenadas[i].EsCarpeta()));
  }
  return 0;
}
