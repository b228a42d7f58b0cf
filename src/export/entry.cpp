// Entry order.
#include "export/entry.h"

#include <algorithm>

namespace {

constexpr unsigned char kSeparador = '\\';

// The separator ranks 0 and every other byte moves up by one, so "News\Local" < "News Sites".
unsigned Rango(unsigned char c) { return c == kSeparador ? 0u : c + 1u; }

int CompararRutas(const std::string& a, const std::string& b) {
  const std::size_t comun = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < comun; ++i) {
    const unsigned ra = Rango(static_cast<unsigned char>(a[i]));
    const unsigned rb = Rango(static_cast<unsigned char>(b[i]));
    if (ra != rb) return ra < rb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompararBytes(const std::string& a, const std::string& b) {
  const int r = a.compare(b);  // char_traits<char>::compare is memcmp: unsigned bytes
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace

int CompararUrl(const TUrlRec& a, const TUrlRec& b) {
  const int carpeta = CompararRutas(a.Carpeta, b.Carpeta);
  if (carpeta != 0) return carpeta;
  return CompararBytes(a.Nombre, b.Nombre);
}

void OrdenarUrls(std::vector<TUrlRec>& lista) {
  std::sort(lista.begin(), lista.end(),
            [](const TUrlRec& a, const TUrlRec& b) { return CompararUrl(a, b) < 0; });
}
