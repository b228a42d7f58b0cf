// A user's profile folder: C:\Users\luis on this machine, an old disk's Documents and
// Settings\luis, a backup's copy of one. What an export takes from it: its registry, loaded or in
// its hive file, and where that registry says its Favorites are.
#ifndef QUELMARO_EXPORT_PERFIL_H
#define QUELMARO_EXPORT_PERFIL_H

#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "export/ilegible.h"
#include "export/registrousuario.h"

// The profile's hive, in the profile's folder.
inline constexpr char kColmenaPerfil[] = "NTUSER.DAT";
// Where Windows lists this machine's profiles, each under its SID.
inline constexpr char kClavePerfiles[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
inline constexpr char kValorCarpetaPerfil[] = "ProfileImagePath";
// Where a user's registry names the Favorites folder: unexpanded, and as it was last expanded.
inline constexpr char kClaveCarpetasUsuario[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Whether `carpeta` is a profile's: it holds a user's hive.
bool EsCarpetaDePerfil(const std::string& carpeta);

// An entry of this machine's ProfileList (a backup of another entry, "<SID>.bak", left out): its
// SID, its folder made absolute and as it is on disk, and its State flags.
struct TEntradaPerfil {
  std::string sid;
  std::string carpeta;
  std::uint32_t estado = 0;
};
std::vector<TEntradaPerfil> EntradasDePerfiles();

// The SID under which this machine lists the profile at `carpeta` in its ProfileList; nothing
// where it is not this machine's.
std::optional<std::string> SidDePerfil(const std::string& carpeta);

enum class TOrigenRegistro {
  Ninguno,  // neither could be read
  Cargado,  // HKEY_USERS\<SID>, while its user is logged on
  Colmena,  // its NTUSER.DAT, read offline
};

struct TRegistroPerfil {
  std::unique_ptr<IRegistroUsuario> registro;  // none for Ninguno
  TOrigenRegistro origen = TOrigenRegistro::Ninguno;
  std::optional<std::string> sid;    // where known: given, or from this machine's ProfileList
  std::string colmena;               // the hive file, as a user reads its path
  TLecturaColmena lectura;           // how reading it went, where it was tried
};

// What was lost of the profile's order where neither registry could be read: its hive, and why.
std::optional<TIlegible> OrdenPerdido(const TRegistroPerfil& perfil);

// The registry of the profile at `carpeta`: the one HKEY_USERS holds for its SID (`sid`, else the
// one ProfileList gives it) where it is loaded, as while its user is logged on and Windows holds
// its hive; else its hive, read offline.
TRegistroPerfil AbrirRegistroPerfil(const std::string& carpeta, std::optional<std::string> sid = std::nullopt);

enum class TOrigenFavoritos { UserShellFolders, ShellFolders, Perfil };

struct TFavoritosPerfil {
  std::string ruta;  // its \\?\ form
  TOrigenFavoritos origen = TOrigenFavoritos::Perfil;
};

// Where the profile's Favorites are: "User Shell Folders\Favorites" of its registry, its variables
// given the values they have for this profile (%USERPROFILE% its folder as it is now; the user's
// own variables; this machine's, for a profile of this machine); else "Shell Folders\Favorites";
// else the profile's own "Favorites". A path of another machine (a profile whose SID this machine
// doesn't know) is mapped onto where the profile is now by the profile folder's name ("D:\Documents
// and Settings\Frodo\Favorites" in the profile "…\Frodo" is "…\Frodo\Favorites"); a network path is
// read where it is; a path that can't be mapped is passed over.
TFavoritosPerfil UbicarFavoritos(const std::string& carpeta, const TRegistroPerfil& perfil);

#endif
