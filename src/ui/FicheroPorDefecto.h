// Where the file box first proposes to save the page, and the program's own path.
#ifndef QUELMARO_UI_FICHEROPORDEFECTO_H
#define QUELMARO_UI_FICHEROPORDEFECTO_H

#include <optional>
#include <string>

#include "base/product.h"

// Where the installer records the folder it installed to.
inline constexpr char kClaveInstalacion[] = QUELMARO_INSTALL_KEY;
inline constexpr char kValorCarpetaInstalada[] = QUELMARO_FOLDER_VALUE;

// The page's name for the Favorites exported: "Favoritos.html" for the user's own, and for a
// folder given instead (`origen`) one of its own, so that its page never takes the place of the
// user's unasked: "Favoritos de luis.html" for a profile's "Favorites" folder, else "Favoritos de"
// and the folder's name.
std::string NombrePagina(const std::optional<std::string>& origen);

// The file box's first name for the program at `programa`: the page's name beside a portable copy
// where this user can create files, else in `documentos`, the user's Documents folder.
std::string FicheroPorDefecto(const std::string& programa, const std::string& documentos,
                              const std::optional<std::string>& origen = std::nullopt);

// The running program's full path, however long.
std::string RutaPrograma();

#endif
