// Profiles.
#include "export/perfil.h"

#include <vector>

#include "base/ascii.h"
#include "export/explicacion.h"
#include "export/recorrido.h"
#include "platform/environment.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

constexpr char kValorFavoritosUsuario[] = "Favorites";
constexpr char kClaveEntorno[] = "Environment";
constexpr char kClaveEntornoSesion[] = "Volatile Environment";
// This machine's own, which hold the same for every user of it.
constexpr const char* kVariablesDelEquipo[] = {"SystemDrive", "SystemRoot", "windir", "ProgramData", "ALLUSERSPROFILE",
                                               "PUBLIC", "ProgramFiles", "CommonProgramFiles", "COMPUTERNAME"};
constexpr int kProfundidadVariables = 4;
constexpr char kValorEstado[] = "State";

std::optional<std::string> Texto(const IRegistroUsuario& registro, const std::string& clave, const std::string& nombre) {
  const std::optional<RegistryValue> valor = registro.Valor(clave, nombre);
  return valor ? TextOf(*valor) : std::nullopt;
}

// `texto` with each %NAME% given its value for this profile; nothing where one has none that can
// be known.
std::optional<std::string> Expandir(const std::string& texto, const std::string& perfil, const IRegistroUsuario& registro,
                                    bool deEsteEquipo, int profundidad = 0) {
  std::string expandido;
  for (std::size_t en = 0;;) {
    const std::size_t abre = texto.find('%', en);
    const std::size_t cierra = abre == std::string::npos ? abre : texto.find('%', abre + 1);
    if (cierra == std::string::npos) return expandido + texto.substr(en);
    expandido += texto.substr(en, abre - en);
    const std::string nombre = texto.substr(abre + 1, cierra - abre - 1);
    std::optional<std::string> valor;
    if (EqualAscii(nombre, "USERPROFILE")) {
      valor = ShownPath(perfil);
    } else if (std::optional<std::string> propia = Texto(registro, kClaveEntorno, nombre)) {
      if (profundidad < kProfundidadVariables) valor = Expandir(*propia, perfil, registro, deEsteEquipo, profundidad + 1);
    } else if (std::optional<std::string> deSesion = Texto(registro, kClaveEntornoSesion, nombre)) {
      valor = deSesion;
    } else if (deEsteEquipo) {
      for (const char* variable : kVariablesDelEquipo) {
        if (EqualAscii(nombre, variable)) valor = EnvironmentVariable(variable);
      }
    }
    if (!valor) return std::nullopt;
    expandido += *valor;
    en = cierra + 1;
  }
}

bool EsDeRed(const std::string& ruta) { return ruta.size() > 2 && (ruta[0] == '\\' || ruta[0] == '/') && (ruta[1] == '\\' || ruta[1] == '/'); }
bool EsDeUnidad(const std::string& ruta) { return ruta.size() >= 3 && ruta[1] == ':' && (ruta[2] == '\\' || ruta[2] == '/'); }

// `ruta`, a path the profile's registry gives, as it is on this machine; nothing where it can't be
// known.
std::optional<std::string> EnEsteEquipo(const std::string& ruta, const std::string& perfil, bool deEsteEquipo) {
  if (EsDeRed(ruta)) return ExtendedPath(ruta);
  if (!EsDeUnidad(ruta)) return std::nullopt;
  const std::string enSuSitio = ExtendedPath(ruta);
  // This machine's path, or one in the profile as it is now (as %USERPROFILE% gives it).
  const std::string dentro = JoinPath(perfil, "");
  if (deEsteEquipo || SamePath(enSuSitio, perfil) ||
      (enSuSitio.size() > dentro.size() && SameText(Wide(enSuSitio.substr(0, dentro.size())), Wide(dentro)))) {
    return enSuSitio;
  }
  // Another machine's: the part after the profile folder's name, in the profile as it is now.
  const std::string nombre = LastName(perfil);
  std::string resto = ShownPath(enSuSitio);
  for (std::size_t barra = resto.find('\\'); barra != std::string::npos; barra = resto.find('\\', barra + 1)) {
    const std::size_t fin = resto.find('\\', barra + 1);
    const std::string parte = resto.substr(barra + 1, fin == std::string::npos ? fin : fin - barra - 1);
    if (SameText(Wide(parte), Wide(nombre))) return fin == std::string::npos ? perfil : JoinPath(perfil, resto.substr(fin + 1));
  }
  return std::nullopt;
}

}  // namespace

bool EsCarpetaDePerfil(const std::string& carpeta) {
  return KindOf(JoinPath(ExtendedPath(carpeta), kColmenaPerfil)) == PathKind::File;
}

std::vector<TEntradaPerfil> EntradasDePerfiles() {
  std::vector<TEntradaPerfil> entradas;
  for (const std::string& sid : RegistrySubkeys(RegistryRoot::MachineSystemView, kClavePerfiles)) {
    if (EndsWithAscii(sid, ".bak")) continue;
    const std::string clave = std::string(kClavePerfiles) + "\\" + sid;
    const std::optional<RegistryValue> valor = ReadRegistryValue(RegistryRoot::MachineSystemView, clave, kValorCarpetaPerfil);
    const std::optional<std::string> ruta = valor ? TextOf(*valor) : std::nullopt;
    if (!ruta) continue;
    const std::optional<RegistryValue> estado = ReadRegistryValue(RegistryRoot::MachineSystemView, clave, kValorEstado);
    const std::optional<std::uint32_t> bits = estado ? DwordOf(*estado) : std::nullopt;
    entradas.push_back({sid, ExtendedPath(ExpandEnvironment(*ruta)), bits.value_or(0)});
  }
  return entradas;
}

std::optional<std::string> SidDePerfil(const std::string& carpeta) {
  const std::string buscada = ExtendedPath(carpeta);
  for (const TEntradaPerfil& entrada : EntradasDePerfiles()) {
    if (SamePath(entrada.carpeta, buscada)) return entrada.sid;
  }
  return std::nullopt;
}

std::optional<TIlegible> OrdenPerdido(const TRegistroPerfil& perfil) {
  if (perfil.registro) return std::nullopt;
  return TIlegible{perfil.colmena, TTipoIlegible::Orden, ExplicarColmena(perfil.lectura)};
}

TRegistroPerfil AbrirRegistroPerfil(const std::string& carpeta, std::optional<std::string> sid) {
  TRegistroPerfil perfil;
  const std::string enDisco = ExtendedPath(carpeta);
  perfil.sid = sid ? std::move(sid) : SidDePerfil(enDisco);
  perfil.colmena = ShownPath(JoinPath(enDisco, kColmenaPerfil));
  if (perfil.sid && TRegistroCargado::Cargado(*perfil.sid) == 0) {
    perfil.registro = std::make_unique<TRegistroCargado>(*perfil.sid);
    perfil.origen = TOrigenRegistro::Cargado;
    return perfil;
  }
  auto colmena = std::make_unique<TRegistroColmena>(JoinPath(enDisco, kColmenaPerfil));
  perfil.lectura = colmena->Lectura();
  if (colmena->Leido()) {
    perfil.registro = std::move(colmena);
    perfil.origen = TOrigenRegistro::Colmena;
  }
  return perfil;
}

TFavoritosPerfil UbicarFavoritos(const std::string& carpeta, const TRegistroPerfil& perfilDe) {
  const std::string perfil = ExtendedPath(carpeta);
  const bool deEsteEquipo = perfilDe.sid.has_value();
  if (const IRegistroUsuario* registro = perfilDe.registro.get()) {
    if (const std::optional<std::string> valor = Texto(*registro, kClaveCarpetasUsuario, kValorFavoritosUsuario)) {
      const std::optional<std::string> expandido = Expandir(*valor, perfil, *registro, deEsteEquipo);
      if (const std::optional<std::string> ruta = expandido ? EnEsteEquipo(*expandido, perfil, deEsteEquipo) : std::nullopt) {
        return {*ruta, TOrigenFavoritos::UserShellFolders};
      }
    }
    if (const std::optional<std::string> valor = Texto(*registro, kClaveCarpetas, kValorFavoritos)) {
      if (const std::optional<std::string> ruta = EnEsteEquipo(*valor, perfil, deEsteEquipo)) return {*ruta, TOrigenFavoritos::ShellFolders};
    }
  }
  return {JoinPath(perfil, "Favorites"), TOrigenFavoritos::Perfil};
}
