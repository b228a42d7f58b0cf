// Sources of IE's order.
#include "export/fuenteorden.h"

#include <utility>

#include "platform/folder.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

std::string ClaveOrden(const std::string& carpeta) {
  return carpeta.empty() ? std::string(kClaveOrdenFavoritos) : std::string(kClaveOrdenFavoritos) + "\\" + carpeta;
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
  return TextOf(*valor);
}

FuenteColmena::FuenteColmena(const std::string& fichero, std::string raiz)
    : FuenteVacia(std::move(raiz)), fichero_(fichero), colmena_(fichero_.Bytes(), SameText) {}

std::optional<std::string> FuenteColmena::Orden(const std::string& carpeta) {
  std::optional<TValorColmena> valor = colmena_.Valor(ClaveOrden(carpeta), kValorOrden);
  if (!valor) return std::nullopt;
  return std::move(valor->datos);
}

std::optional<std::string> FuenteColmena::NombreBarra() {
  const std::optional<TValorColmena> valor = colmena_.Valor(kClaveBarraIE, kValorNombreBarra);
  if (!valor) return std::nullopt;
  return TextOf({valor->tipo, valor->datos});
}

std::string ColacionUsuario::Clave(std::string_view nombre) const { return UserSortKey(nombre); }
