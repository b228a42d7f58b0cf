// The export's own texts: what it tells the window or the script, in Spanish.
#ifndef QUELMARO_EXPORT_TEXTOS_H
#define QUELMARO_EXPORT_TEXTOS_H

#include <string>
#include <vector>

#include "base/product.h"
#include "export/cita.h"
#include "export/ilegible.h"
#include "export/resultados.h"

inline constexpr char kTitulo[] = QUELMARO_TITLE;
inline constexpr char kDireccionWeb[] = QUELMARO_WEB;

inline constexpr char kMsgNombreIncorrecto[] = "El nombre de archivo especificado para la exportación no es correcto.";
inline constexpr char kMsgExportada[] = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:";
inline constexpr char kMsgSinNavegador[] = "No se ha podido iniciar el Explorador de Internet.";
inline constexpr char kMsgRegistroSinFavoritos[] =
    "El registro del usuario actual no indica ninguna carpeta de Favoritos de IE.";

// The first ten of `lista`, each as `texto` words it, `entre` between them, and how many more
// ("y 3 más.", its first word `y`).
template <typename T, typename Texto>
std::string PrimerosDiez(const std::vector<T>& lista, Texto texto, const std::string& entre, const std::string& y) {
  constexpr std::size_t kNombrados = 10;
  std::string primeros;
  for (std::size_t i = 0; i < lista.size() && i < kNombrados; ++i) primeros += (i == 0 ? "" : entre) + texto(lista[i]);
  if (lista.size() > kNombrados) primeros += entre + y + " " + std::to_string(lista.size() - kNombrados) + " más.";
  return primeros;
}

// The folder that was looked for, as a full path, and that it is not there (or is not a folder).
inline std::string MsgSinCarpeta(const std::string& ruta) {
  return "No se ha encontrado la carpeta de Favoritos \"" + ruta + "\".";
}

// The folder can't even be checked; `causa` says why, as explicacion.h words it.
inline std::string MsgCarpetaIncomprobable(const std::string& ruta, const std::string& causa) {
  return "No se puede comprobar la carpeta \"" + ruta + "\": " + causa + ".";
}
// A link whose folder can't be opened; `causa` says why, as explicacion.h words it.
inline std::string MsgEnlaceIlegible(const std::string& causa) { return "lleva a una carpeta que no se puede abrir: " + causa; }
// A profile's folder that isn't there.
inline std::string MsgSinCarpetaPerfil(const std::string& ruta) {
  return "No se ha encontrado la carpeta del perfil \"" + ruta + "\".";
}

// The folder given to the mode for scripts, or the registry's, is a file.
inline std::string MsgCarpetaEsFichero(const std::string& ruta) {
  return "\"" + ruta + "\" es un fichero, no una carpeta de Favoritos.";
}

// What can't be the folder to export, dropped on the window or given to the program.
inline constexpr char kMsgVariosElementos[] =
    "Quelmaro exporta una sola carpeta de Favoritos cada vez: arrastre o elija solo una.";
inline std::string MsgNoEsCarpeta(const std::string& ruta) {
  return "\"" + ruta + "\" es un fichero, no una carpeta: arrastre o elija la carpeta de Favoritos.";
}
// `causa` says why, as explicacion.h words it.
inline std::string MsgCarpetaIlegible(const std::string& ruta, const std::string& causa) {
  return "No se puede leer la carpeta \"" + ruta + "\": " + causa + ".";
}
// The registry hive that holds IE's order (NTUSER.DAT) can't be read; `causa` says why, as
// explain.h words it.
inline std::string MsgRegistroIlegible(const std::string& fichero, const std::string& causa) {
  return "No se puede leer el orden de Internet Explorer en \"" + fichero + "\": " + causa + ".";
}
// A profile's folder whose Favorites can't be read; `causa` says which and why.
inline std::string MsgFavoritosDelPerfil(const std::string& perfil, const std::string& causa) {
  return "No se pueden exportar los Favoritos del perfil \"" + perfil + "\". " + causa;
}
inline std::string MsgSinAccesosDirectos(const std::string& ruta) {
  return "La carpeta \"" + ruta +
         "\" no contiene Favoritos de IE: no hay ningún acceso directo .url en ella ni en sus subcarpetas.";
}

// What a damaged hive's lists cost: what they hold reads as missing.
inline constexpr char kMotivoRegistroDanado[] =
    "lo que guardan sus listas dañadas se ha tomado por ausente (dónde están sus Favoritos, o su orden), y se ha usado lo siguiente";
// A hive not closed cleanly whose logs (its diarios) could not be applied: what it holds may be older
// than what its user last saw.
inline constexpr char kMotivoRegistroAtrasado[] = "lo leído puede ser anterior a lo último que vio el usuario";
inline constexpr char kCausaSinDiarios[] = "sus diarios (.LOG1, .LOG2 o .LOG) no están a su lado o no se pueden leer";
inline constexpr char kCausaDiariosInservibles[] = "sus diarios no se han podido aplicar";
// One that was brought up to date from them, in memory, the file untouched.
inline std::string MsgPuestoAlDia(std::size_t entradas) {
  return "no se cerró bien y se ha puesto al día en memoria con sus diarios (" + std::to_string(entradas) +
         (entradas == 1 ? " entrada" : " entradas") + "), sin modificar el fichero.";
}
inline std::string MsgRegistroAlDia(std::size_t entradas) { return "Su NTUSER.DAT " + MsgPuestoAlDia(entradas); }
// What the export could not read or use: a folder's contents are missing from the page, a
// shortcut is on it without its address, a link into another profile's folder is on it empty,
// the page is in IE's own order rather than the user's, the Favorites were looked for elsewhere
// than the profile's registry says.
inline std::string MsgIlegible(const TIlegible& ilegible) {
  const std::string causa = ilegible.causa.empty() ? std::string() : " (" + ilegible.causa + ")";
  switch (ilegible.tipo) {
    case TTipoIlegible::Carpeta: return "la carpeta \"" + ilegible.ruta + "\"" + causa;
    case TTipoIlegible::Acceso: return "el acceso directo \"" + ilegible.ruta + "\"" + causa;
    case TTipoIlegible::OtroPerfil:
      return "la carpeta \"" + ilegible.ruta + "\", que lleva a la del perfil \"" + ilegible.causa + "\": está vacía en la página";
    case TTipoIlegible::CarpetaSinPermiso:
      return "la carpeta \"" + ilegible.ruta + "\", que no se ha leído como de este perfil" + causa + ": está vacía en la página";
    case TTipoIlegible::AccesoSinPermiso:
      return "el acceso directo \"" + ilegible.ruta + "\", que no se ha leído como de este perfil" + causa + ": no está en la página";
    case TTipoIlegible::Registro:
      return "el registro del perfil, en \"" + ilegible.ruta + "\"" + causa + ": sus Favoritos se han buscado en la carpeta del perfil";
    case TTipoIlegible::RegistroDanado:
      return "el registro del perfil, en \"" + ilegible.ruta + "\", que está dañado: " + kMotivoRegistroDanado;
    case TTipoIlegible::RegistroAtrasado:
      return "el registro del perfil, en \"" + ilegible.ruta + "\", que no se cerró bien y " + ilegible.causa + ": " +
             kMotivoRegistroAtrasado;
    case TTipoIlegible::Fuente:
      return "la carpeta de Favoritos que indica " + ilegible.ruta + ", " + ilegible.causa + ": se ha buscado en el siguiente lugar";
    case TTipoIlegible::Orden: break;
  }
  return "el orden de Internet Explorer, en \"" + ilegible.ruta + "\"" + causa + ": la página sigue el orden propio de IE";
}
inline std::string MsgLineaIlegible(const TIlegible& ilegible) {
  const std::string causa = ilegible.causa.empty() ? std::string() : " (" + ilegible.causa + ")";
  switch (ilegible.tipo) {
    case TTipoIlegible::Carpeta:
      return "No se ha podido leer la carpeta \"" + ilegible.ruta + "\"" + causa + ": lo que contiene falta en la página.";
    case TTipoIlegible::Acceso: return "No se ha podido leer " + MsgIlegible(ilegible) + ": está en la página sin su dirección.";
    case TTipoIlegible::OtroPerfil:
      return "La carpeta \"" + ilegible.ruta + "\" lleva a la del perfil \"" + ilegible.causa + "\": está vacía en la página.";
    case TTipoIlegible::CarpetaSinPermiso:
      return "La carpeta \"" + ilegible.ruta + "\" no se ha leído como de este perfil" + causa + ": está vacía en la página.";
    case TTipoIlegible::AccesoSinPermiso:
      return "El acceso directo \"" + ilegible.ruta + "\" no se ha leído como de este perfil" + causa + ": no está en la página.";
    case TTipoIlegible::Registro:
      return "No se ha podido leer el registro del perfil en \"" + ilegible.ruta + "\": " + ilegible.causa +
             ". Sus Favoritos se han buscado en la carpeta del perfil.";
    case TTipoIlegible::RegistroDanado:
      return "El registro del perfil en \"" + ilegible.ruta + "\" está dañado: " + kMotivoRegistroDanado + ".";
    case TTipoIlegible::RegistroAtrasado:
      return "El registro del perfil en \"" + ilegible.ruta + "\" no se cerró bien y " + ilegible.causa + ": " +
             kMotivoRegistroAtrasado + ".";
    case TTipoIlegible::Fuente:
      return "No se ha usado la carpeta de Favoritos que indica " + ilegible.ruta + ", " + ilegible.causa +
             ". Se ha buscado en el siguiente lugar.";
    case TTipoIlegible::Orden: break;
  }
  return "No se ha podido leer el orden de Internet Explorer en \"" + ilegible.ruta + "\": " + ilegible.causa +
         ". La página sigue el orden propio de IE.";
}
// The window's warning in place of the success message: the page was saved, and the first ten
// of what could not be read, and how many more.
inline std::string MsgExportadaIncompleta(const std::string& fichero, const std::vector<TIlegible>& ilegibles) {
  return "La carpeta de Favoritos de IE ha sido exportada al fichero:" + fichero +
         "\n\nPero no se ha podido leer lo siguiente (de una carpeta falta en la página lo que contiene; "
         "un acceso directo está en ella sin su dirección):\n" +
         PrimerosDiez(ilegibles, MsgIlegible, "\n", "y");
}

// Why a place where a profile's registry names its Favorites can't be used, in a phrase.
inline constexpr char kMotivoExpansionSinFin[] =
    "usa variables que dan más de lo que Windows admite en una (32.767 caracteres), o que se nombran unas a otras sin fin";
inline std::string MsgVariableSinValor(const std::string& nombre) {
  return "usa %" + Citado(nombre) + "%, que no tiene valor para este perfil";
}
inline constexpr char kMotivoRutaIncompleta[] = "no es una ruta completa";
inline std::string MsgUnidadDeSesion(const std::string& letra) {
  return "está en la unidad " + letra + ", que es de la sesión del usuario, y su registro no dice a qué recurso de red lleva";
}
inline constexpr char kMotivoOtroEquipo[] = "es una ruta de otro equipo, fuera de la carpeta del perfil";
inline std::string MsgEnRed(const std::string& ruta) { return "está en la red, en \"" + Citado(ruta) + "\", que solo se lee con /red"; }
// Why a shortcut could not be read: another program held it for longer than the walk waits.
inline constexpr char kMotivoRetenido[] = "otro programa lo tenía abierto sin dejar leerlo";
// Why a shortcut could not be read: it is a link to a file that is not there.
inline constexpr char kMotivoEnlaceRoto[] = "es un enlace a un fichero que no existe";
inline constexpr char kMotivoNoExiste[] = "no existe";
inline constexpr char kMotivoEsFichero[] = "es un fichero, no una carpeta";
inline std::string MsgLlevaAPerfil(const std::string& perfil) { return "lleva a la carpeta del perfil \"" + perfil + "\""; }
// Why something outside the profile's folder is not read for its user.
inline constexpr char kMotivoSinPermiso[] = "la cuenta del perfil no tiene permiso de lectura";
inline constexpr char kMotivoSinCuenta[] = "no se sabe qué cuenta (SID) es la del perfil para comprobar su permiso";
inline constexpr char kMotivoPermisosIlegibles[] = "no se han podido leer sus permisos";
inline constexpr char kMotivoCambiado[] = "se ha cambiado por un enlace mientras se leía";
inline std::string MsgGrupoIncomprobable(const std::string& grupo) {
  return "solo el grupo " + grupo + " da permiso de lectura, y sin su dominio no se puede saber si la cuenta del perfil es miembro";
}
// Where its Favorites were found: by which value of the profile's registry, or its folder.
inline std::string MsgOrigenFavoritos(TOrigenFavoritos origen) {
  switch (origen) {
    case TOrigenFavoritos::UserShellFolders: return "User Shell Folders";
    case TOrigenFavoritos::ShellFolders: return "Shell Folders";
    case TOrigenFavoritos::Perfil: break;
  }
  return "carpeta del perfil";
}
inline std::string MsgValorFavoritos(TOrigenFavoritos origen) { return MsgOrigenFavoritos(origen) + "\\Favorites"; }
// A value of the user's registry that was passed over, quoted within bounds, and why.
inline std::string MsgValorPasado(const std::string& valor, const std::string& motivo) { return "\"" + Citado(valor) + "\": " + motivo; }

// Every profile at once: the report's columns, each profile's result, and where its order came
// from.
inline const std::vector<std::string> kColumnasInforme = {
    "Perfil", "SID", "Favoritos", "Favoritos según", "Página", "Favoritos escritos", "Partes ilegibles", "Orden",
    "Resultado", "Detalle", "Partes rechazadas", "Perfil según"};
inline std::string MsgResultadoPerfil(TResultadoPerfil resultado) {
  switch (resultado) {
    case TResultadoPerfil::Exportado: return "exportado";
    case TResultadoPerfil::ExportadoIncompleto: return "exportado sin lo que no se ha podido leer";
    case TResultadoPerfil::SinAccesos: return "sin Favoritos";
    case TResultadoPerfil::SinFavoritos: return "sin carpeta de Favoritos";
    case TResultadoPerfil::SinCarpetaPerfil:
    case TResultadoPerfil::PerfilIncomprobable: return "sin carpeta de perfil";
    case TResultadoPerfil::Temporal: return "perfil temporal";
    case TResultadoPerfil::Ilegible: return "no se ha podido leer";
    case TResultadoPerfil::EnRed: return "en la red, no leído";
    case TResultadoPerfil::DeOtroPerfil: return "de otro perfil, no exportado";
    case TResultadoPerfil::SinPermiso: return "su cuenta no puede leerlos, no exportado";
    case TResultadoPerfil::Fallo: return "ha fallado";
    case TResultadoPerfil::NombreIncorrecto:
    case TResultadoPerfil::FalloEscritura: break;
  }
  return "página no guardada";
}
// A profile exported from ProfileList's backup entry of its SID.
inline std::string MsgDeCopia(const std::string& sid) {
  return "Perfil de la entrada de copia de seguridad " + sid + ".bak de ProfileList.";
}
// Why an entry of ProfileList names no folder, in a phrase; and the row it makes.
inline std::string MsgEntradaSinValor(const std::string& valor) { return "no tiene " + valor; }
inline std::string MsgEntradaValorSinTexto(const std::string& valor) { return "su " + valor + " está vacío o no es un texto"; }
inline std::string MsgEntradaRutaIncompleta(const std::string& valor, const std::string& ruta) {
  return "su " + valor + ", \"" + Citado(ruta) + "\", no es una ruta completa";
}
inline std::string MsgEntradaVariableAjena(const std::string& valor, const std::string& ruta) {
  return "su " + valor + ", \"" + Citado(ruta) + "\", usa una variable que solo sabía su equipo";
}
inline std::string MsgEntradaOtraUnidad(const std::string& valor, const std::string& ruta, const std::string& unidad) {
  return "su " + valor + ", \"" + Citado(ruta) + "\", está en la unidad " + unidad +
         " de su equipo, que no es la de su Windows: no se sabe dónde está ahora";
}
inline std::string MsgEntradaFueraDelDisco(const std::string& valor, const std::string& ruta) {
  return "su " + valor + ", \"" + Citado(ruta) + "\", sale de la carpeta de su Windows";
}
inline std::string MsgEntradaSinCarpeta(const std::string& sid, const std::string& motivo) {
  return "La entrada " + sid + " de ProfileList no dice dónde está la carpeta del perfil: " + motivo + ". No se ha exportado.";
}
inline constexpr char kMsgTemporal[] = "Un perfil temporal, que Windows borra al cerrar la sesión: no se exporta.";
// Why a profile's own Favorites folder, the last place looked in, gives no page.
inline std::string MsgFavoritosEnRed(const std::string& ruta) {
  return "Sus Favoritos están en la red, en \"" + ruta + "\": Quelmaro los lee solo con /red.";
}
inline std::string MsgFavoritosDeOtro(const std::string& ruta, const std::string& motivo) {
  return "Su carpeta de Favoritos \"" + ruta + "\" " + motivo + ": no se exporta como suya.";
}
inline std::string MsgFavoritosSinPermiso(const std::string& ruta, const std::string& motivo) {
  return "Su carpeta de Favoritos \"" + ruta + "\" está fuera de la carpeta del perfil y no se lee como suya: " + motivo + ".";
}
inline std::string MsgCarpetaPerfilEnRed(const std::string& ruta) {
  return "Su carpeta de perfil está en la red, en \"" + ruta + "\": Quelmaro la lee solo con /red.";
}
inline std::string MsgOrigenOrden(TOrigenRegistro origen, const std::string& sid, const std::string& causa) {
  switch (origen) {
    case TOrigenRegistro::Cargado: return "registro cargado (HKEY_USERS\\" + sid + ")";
    case TOrigenRegistro::Colmena: return "NTUSER.DAT";
    case TOrigenRegistro::Ninguno: break;
  }
  return "ninguno: el NTUSER.DAT " + causa;
}
inline constexpr char kMsgSinPerfiles[] = "Este equipo no tiene ningún perfil de usuario que exportar.";
inline std::string MsgSinPerfilesEn(const std::string& raiz) {
  return "La carpeta \"" + raiz + "\" no contiene ningún perfil de usuario: ninguna de sus carpetas tiene un NTUSER.DAT.";
}
// How the profiles were found: the run's first line, and each row's "Perfil según".
inline constexpr char kSegunEquipo[] = "ProfileList de este equipo";
inline std::string MsgSegunDisco(const std::string& software) { return "ProfileList de \"" + software + "\""; }
inline std::string MsgSegunCarpetas(const std::string& porQue) { return "carpeta con NTUSER.DAT, porque " + porQue; }
inline constexpr char kPorQueSinWindows[] = "no hay un Windows en la carpeta dada ni junto a ella";
inline std::string MsgPorQueSoftwareIlegible(const std::string& software, const std::string& causa) {
  return "el registro de su Windows, \"" + software + "\", no se ha podido leer (" + causa + ")";
}
inline std::string MsgPorQueSinListaPerfiles(const std::string& software) {
  return "el registro de su Windows, \"" + software + "\", no tiene lista de perfiles (ProfileList)";
}
inline std::string MsgPorQueSinRaizSistema(const std::string& software, const std::string& valor) {
  return "el registro de su Windows, \"" + software + "\", no dice en qué unidad estaba Windows (" + valor + ")";
}
inline constexpr char kMsgPerfilesDelEquipo[] = "Perfiles según la lista de perfiles de este equipo (ProfileList).";
inline std::string MsgPerfilesDelDisco(const std::string& disco, const std::string& software) {
  return "Perfiles según la lista de perfiles (ProfileList) del Windows de \"" + disco + "\", leída de \"" + software + "\".";
}
inline std::string MsgPerfilesDeCarpetas(const std::string& raiz, const std::string& porQue) {
  return "Perfiles según las carpetas de \"" + raiz + "\" que tienen un NTUSER.DAT, porque " + porQue + ".";
}
inline std::string MsgListaAlDia(const std::string& software, std::size_t entradas) {
  return "El registro \"" + software + "\" " + MsgPuestoAlDia(entradas);
}
inline std::string MsgListaAtrasada(const std::string& software, const std::string& causa) {
  return "El registro \"" + software + "\" no se cerró bien y " + causa +
         ": su lista de perfiles puede ser anterior a la última que vio su Windows.";
}
inline constexpr char kMsgSinSid[] =
    "No se sabe su SID: ninguna lista de perfiles lo nombra y el propietario de su NTUSER.DAT no es una cuenta de usuario.";
inline std::string MsgSinPerfilesEnLista(const std::string& software) {
  return "La lista de perfiles de \"" + software + "\" no nombra ningún perfil de usuario.";
}
inline std::string MsgListaPerfilesIncompleta(const std::string& raiz, const std::string& causa) {
  return "No se ha podido leer entera la carpeta \"" + raiz + "\" (" + causa + "): los perfiles que no se han llegado a ver en ella no se exportan.";
}
inline std::string MsgInforme(const std::string& fichero) { return "Informe: " + fichero; }
// One profile's line as the run goes: how far it has got, the profile, and what became of it.
inline std::string MsgLineaPerfil(std::size_t n, std::size_t total, const TInformePerfil& i) {
  std::string linea = "[" + std::to_string(n) + "/" + std::to_string(total) + "] " + i.perfil + ": ";
  const std::string favoritos = std::to_string(i.escritos) + (i.escritos == 1 ? " favorito" : " favoritos");
  switch (i.resultado) {
    case TResultadoPerfil::Exportado: return linea + favoritos + " en \"" + i.pagina + "\".";
    case TResultadoPerfil::ExportadoIncompleto:
      return linea + favoritos + " en \"" + i.pagina + "\", sin lo que no se ha podido leer.";
    case TResultadoPerfil::SinAccesos: return linea + "sin Favoritos, no hay página. " + i.detalle;
    default: return linea + i.detalle;
  }
}

// A temporary page, which holds the user's favorites, that could not be deleted.
inline std::string MsgQuedaTemporal(const std::string& fichero) {
  return "No se ha podido borrar el fichero temporal \"" + fichero + "\", que contiene una copia de los Favoritos: bórrelo.";
}

// The window's sentence for a page that can't be created, and below it the cause the mode for
// scripts gives alone.
inline std::string MsgNombreIncorrecto(const std::string& causa) { return std::string(kMsgNombreIncorrecto) + "\n\n" + causa; }

#endif
