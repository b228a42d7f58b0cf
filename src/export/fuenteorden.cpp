// Sources of IE's order.
#include "export/fuenteorden.h"

#include <utility>

#include "platform/folder.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

// Fetches what the sort needs: the stored order and the bar's name from a user's registry, the
// short names from the folders on disk. OrdenarComoIE asks for each folder's order as raw bytes,
// has LeerOrden decode them, and leaves to the collation whatever they don't list. An absent value
// is therefore an ordinary answer, not an error.
constexpr char kClaveInternacional[] = "Control Panel\\International";
constexpr char kValorLocalidad[] = "LocaleName";

// The key of the order of the folder at `carpeta`, relative to the Favorites folder.
std::string ClaveRegistroOrden(const std::string& carpeta) {
  return carpeta.empty() ? std::string(kClaveOrdenFavoritos) : std::string(kClaveOrdenFavoritos) + "\\" + carpeta;
}

}  // namespace

std::map<std::string, std::string> TFuenteVacia::NombresCortos(const std::string& carpeta) {
  // An empty `carpeta` is the Favorites folder itself. TFuenteRegistro inherits this, so `raiz_`
  // must be right for it too.
  return ShortNamesIn(carpeta.empty() ? raiz_ : JoinPath(raiz_, carpeta));
}

std::string TFuenteVacia::DesdeAnsi(std::string_view ansi) { return FromAnsi(ansi); }

std::optional<std::string> TFuenteRegistro::Orden(const std::string& carpeta) {
  std::optional<RegistryValue> valor = registro_.Valor(ClaveRegistroOrden(carpeta), kValorOrden);
  if (!valor) return std::nullopt;
  return std::move(valor->data);
}

std::optional<std::string> TFuenteRegistro::NombreBarra() {
  const std::optional<RegistryValue> valor = registro_.Valor(kClaveBarraIE, kValorNombreBarra);
  if (!valor) return std::nullopt;
  return TextOf(*valor);
}

TColacionUsuario::TColacionUsuario(const IRegistroUsuario* registro) {
  const std::optional<RegistryValue> valor = registro != nullptr ? registro->Valor(kClaveInternacional, kValorLocalidad) : std::nullopt;
  // A null registry, an absent value and one without text all end as the same empty name.
  const std::optional<std::string> nombre = valor ? TextOf(*valor) : std::nullopt;
  localidad_ = SortLocale(nombre.value_or(""));
}

std::string TColacionUsuario::Clave(std::string_view nombre) const { return SortKey(nombre, localidad_); }
