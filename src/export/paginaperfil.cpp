// Profiles' page names.
#include "export/paginaperfil.h"

#include <algorithm>

#include "base/utf8.h"

#include "platform/path.h"
#include "platform/text.h"

// Hands out a page name for each profile folder and remembers it, so names are told apart only
// among calls on the same object.
std::string TNombresPaginas::Para(const std::string& carpeta) {
  std::string base = AsFileName(LastName(ShownPath(carpeta)));
  while (!base.empty() && (base.back() == '.' || base.back() == ' ')) base.pop_back();
  // A base trimmed to nothing gives "perfil .html".
  if (base.empty() || !DeviceNamed(base).empty()) base = "perfil " + base;
  // The first try has no suffix.
  for (int n = 1;; ++n) {
    const std::string nombre = base + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".html";
    const std::u16string clave = Utf16Of(nombre);
    if (std::none_of(usados_.begin(), usados_.end(), [&](const std::u16string& u) { return CompareNames(u, clave) == 0; })) {
      usados_.push_back(clave);
      return nombre;
    }
  }
}
