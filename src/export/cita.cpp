// How a report quotes a value it takes from a user's registry.
#include "export/cita.h"

#include "base/utf8.h"

namespace {

bool EsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

std::string ComoCodigo(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string codigo = "<U+";
  for (int desplazamiento = 12; desplazamiento >= 0; desplazamiento -= 4) codigo += kHex[(c >> desplazamiento) & 0xF];
  return codigo + ">";
}

// 1048576 as Spanish writes it: 1.048.576.
std::string ConPuntos(std::size_t n) {
  std::string cifras = std::to_string(n);
  for (std::size_t i = cifras.size(); i > 3; i -= 3) cifras.insert(i - 3, ".");
  return cifras;
}

}  // namespace

std::string Citado(std::string_view valor) {
  std::string citado;
  std::size_t mostrados = 0;  // characters shown so far
  std::size_t caracteres = 0;
  std::size_t i = 0;
  bool cortado = false;
  while (i < valor.size()) {
    const std::size_t inicio = i;
    const char32_t c = NextCharacter(valor, i);
    ++caracteres;
    if (cortado) continue;
    const std::string parte = EsControl(c) ? ComoCodigo(c) : std::string(valor.substr(inicio, i - inicio));
    const std::size_t ancho = EsControl(c) ? parte.size() : 1;
    // Room for "…" stays, in case more follows.
    if (mostrados + ancho > kCitaMaxima - 1 && (mostrados + ancho > kCitaMaxima || i < valor.size())) {
      cortado = true;
      continue;
    }
    citado += parte;
    mostrados += ancho;
  }
  if (cortado) citado += "… (" + ConPuntos(caracteres) + " caracteres)";
  return citado;
}
