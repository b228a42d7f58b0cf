// The favicons of the shortcuts themselves.
#include "export/conservar.h"

std::optional<std::string> TFaviconsDeSusFlujos::Leer(const std::string&, const IniFile& abierto) const {
  return abierto.Stream(L":favicon:$DATA", kMayorFavicon);
}
