// Base64.
#include "base/base64.h"

std::string Base64(std::string_view bytes) {
  static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texto;
  texto.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t quedan = bytes.size() - i;
    const auto b = [&](std::size_t k) { return k < quedan ? static_cast<unsigned char>(bytes[i + k]) : 0u; };
    const unsigned grupo = b(0) << 16 | b(1) << 8 | b(2);
    texto += kLetras[(grupo >> 18) & 63];
    texto += kLetras[(grupo >> 12) & 63];
    texto += quedan > 1 ? kLetras[(grupo >> 6) & 63] : '=';
    texto += quedan > 2 ? kLetras[grupo & 63] : '=';
  }
  return texto;
}
