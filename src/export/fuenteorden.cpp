// Sources of IE's order.
#include "export/fuenteorden.h"

#include <utility>

#include "platform/folder.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

constexpr unsigned long kTexto = 1, kTextoExpandible = 2;

bool MismoNombre(std::u16string_view a, std::u16string_view b) {
  return SameText(std::wstring_view(reinterpret_cast<const wchar_t*>(a.data()), a.size()),
                  std::wstring_view(reinterpret_cast<const wchar_t*>(b.data()), b.size()));
}

std::string ClaveOrden(const std::string& carpeta) {
  return carpeta.empty() ? std::string(kClaveOrdenFavoritos) : std::string(kClaveOrdenFavoritos) + "\\" + carpeta;
}

// A string value's text, up to its first zero, as the registry keeps it in UTF-16.
std::optional<std::string> Texto(unsigned long tipo, const std::string& datos) {
  if (tipo != kTexto && tipo != kTextoExpandible) return std::nullopt;
  std::u16string texto;
  for (std::size_t i = 0; i + 1 < datos.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(datos[i]) | static_cast<unsigned char>(datos[i + 1]) << 8);
    if (c == 0) break;
    texto += c;
  }
  if (texto.empty()) return std::nullopt;
  return Utf8(std::wstring_view(reinterpret_cast<const wchar_t*>(texto.data()), texto.size()));
}

}  // namespace

std::map<std::string, std::string> FuenteVacia::NombresCortos(const std::string& carpeta) {
  return ShortNamesIn(carpeta.empty() ? raiz_ : JoinPath(raiz_, carpeta));
}

std::string FuenteVacia::DesdeAnsi(std::string_view ansi) { return FromAnsi(ansi); }

std::optional<std::string> FuenteRegistro::Orden(const std::string& carpeta) {
  const std::optional<RegistryValue> valor = ReadUserValue(ClaveOrden(carpeta), kValorOrden);
  if (!valor) return std::nullopt;
  return valor->data;
}

std::optional<std::string> FuenteRegistro::NombreBarra() {
  const std::optional<RegistryValue> valor = ReadUserValue(kClaveBarraIE, kValorNombreBarra);
  if (!valor) return std::nullopt;
  return Texto(valor->type, valor->data);
}

FuenteColmena::FuenteColmena(const std::string& fichero, std::string raiz)
    : FuenteVacia(std::move(raiz)), fichero_(fichero), colmena_(fichero_.Bytes(), MismoNombre) {}

std::optional<std::string> FuenteColmena::Orden(const std::string& carpeta) {
  std::optional<TValorColmena> valor = colmena_.Valor(ClaveOrden(carpeta), kValorOrden);
  if (!valor) return std::nullopt;
  return std::move(valor->datos);
}

std::optional<std::string> FuenteColmena::NombreBarra() {
  const std::optional<TValorColmena> valor = colmena_.Valor(kClaveBarraIE, kValorNombreBarra);
  if (!valor) return std::nullopt;
  return Texto(valor->tipo, valor->datos);
}

std::string ColacionUsuario::Clave(std::string_view nombre) const { return UserSortKey(nombre); }
