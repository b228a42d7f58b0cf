// A favorite's icon bytes from a file beside its shortcut ("Buscador.url.favicon"), handed to the
// walk through its seam: Wine keeps no streams.
#ifndef QUELMARO_TESTS_SUPPORT_FAVICONS_H
#define QUELMARO_TESTS_SUPPORT_FAVICONS_H

#include <optional>
#include <string>

#include "export/recorrido.h"
#include "support/fixture.h"

class FaviconsAlLado : public IFavicons {
 public:
  std::optional<std::string> Leer(const std::string& acceso, const IniFile&) const override {
    if (!Exists(acceso + ".favicon")) return std::nullopt;
    return ReadWholeFile(acceso + ".favicon");
  }
};

#endif
