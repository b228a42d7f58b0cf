// The default page name.
#include "ui/FicheroPorDefecto.h"

#include <windows.h>

#include "platform/buffer.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/textfile.h"

namespace {

bool EsCarpetaDeFavoritos(const std::string& nombre) { return SameText(Wide(nombre), L"Favorites") || SameText(Wide(nombre), L"Favoritos"); }

}  // namespace

std::string NombrePagina(const std::optional<std::string>& origen) {
  if (!origen) return "Favoritos.html";
  std::string nombre = LastName(*origen);
  const std::string perfil = LastName(FolderOf(WithoutTrailingSeparators(*origen)));
  if (EsCarpetaDeFavoritos(nombre) && !perfil.empty() && perfil != nombre && !IsDriveRoot(perfil)) nombre = perfil;
  return "Favoritos de " + AsFileName(nombre) + ".html";
}

// Beside the program, as a portable copy wants it where it can write there. An installed copy's
// folder is the installer's: a standard user can't write there, and a user who can (elevated, or
// in a folder given to the installer) must not leave pages that the uninstall would leave behind.
// Both then take the user's Documents folder.
std::string FicheroPorDefecto(const std::string& programa, const std::string& documentos,
                              const std::optional<std::string>& origen) {
  const std::string carpeta = FolderOf(programa);
  const bool instalada = SamePath(carpeta, ReadMachineString(kClaveInstalacion, kValorCarpetaInstalada));
  if ((instalada || !CanCreateFilesIn(carpeta)) && !documentos.empty()) return JoinPath(documentos, NombrePagina(origen));
  return JoinPath(carpeta, NombrePagina(origen));
}

std::string RutaPrograma() {
  return Utf8(GrowToFit<wchar_t>(MAX_PATH, [](wchar_t* ruta, DWORD tamano) { return GetModuleFileNameW(nullptr, ruta, tamano); }));
}
