// Favorites walk and page generation.
#include "export/favorites.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "base/utf8.h"
#include "export/page.h"
#include "export/texts.h"
#include "platform/errors.h"
#include "platform/folder.h"
#include "platform/inifile.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/textfile.h"

namespace {

bool EsAccesoDirecto(const std::string& nombre) {
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string::npos || nombre.size() - punto != 4) return false;
  std::string extension = nombre.substr(punto);
  for (char& c : extension) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return extension == ".URL";
}

// A target outside the ANSI code page is in the UTF-7 section; the plain one then holds '?' for it.
std::string LeerDestino(const std::string& fichero) {
  const IniFile acceso(fichero);
  if (const std::optional<std::string> unicode = acceso.Value("InternetShortcut.W", "URL")) {
    std::string destino = FromUtf7(*unicode);
    if (!destino.empty()) return destino;
  }
  return acceso.Value("InternetShortcut", "URL").value_or(kSinRuta);
}

class SinEtapas final : public IEtapas {
 public:
  void Terminada(Etapa) override {}
};

// The folder a file is named in, as the user wrote it.
std::string CarpetaDe(const std::string& fichero) {
  const std::string completa = FullPath(fichero);
  const std::size_t barra = completa.find_last_of('\\');
  return barra == std::string::npos ? completa : completa.substr(0, barra == 2 ? 3 : barra);
}

std::string ConCodigo(unsigned long codigo) {
  const std::string sistema = SystemMessage(codigo);
  return (sistema.empty() ? std::string("error") : sistema) + " (código " + std::to_string(codigo) + ")";
}

}  // namespace

void IVentanaExportacion::FicheroIncorrecto(const std::string&) {
  Mensaje(TipoMensaje::Error, kMsgNombreIncorrecto);
  EnfocarFichero();
}

std::string ExplicarFallo(const EFCreateError& fallo) {
  std::string causa;
  switch (fallo.Code()) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: causa = "no existe la carpeta \"" + CarpetaDe(fallo.Path()) + "\""; break;
    case ERROR_ACCESS_DENIED: causa = "no tiene permiso para escribir en la carpeta \"" + CarpetaDe(fallo.Path()) + "\""; break;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: causa = "Windows no admite ese nombre de fichero"; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: causa = "otro programa lo tiene abierto"; break;
    case ERROR_FILE_READ_ONLY: causa = "es de solo lectura"; break;
    case kErrorIsAFolder: causa = "es una carpeta"; break;
    default: causa = ConCodigo(fallo.Code());
  }
  return "No se puede crear el fichero \"" + fallo.Path() + "\": " + causa + ".";
}

std::string ExplicarFallo(const EWriteError& fallo) {
  const bool sinSitio = fallo.Code() == ERROR_DISK_FULL || fallo.Code() == ERROR_HANDLE_DISK_FULL ||
                        fallo.Code() == ERROR_FILE_TOO_LARGE;
  return "No se ha podido escribir entero el fichero \"" + fallo.Path() + "\": " +
         (sinSitio ? std::string("no cabe en el disco") : ConCodigo(fallo.Code())) +
         ". El fichero anterior, si lo había, sigue como estaba.";
}

std::string ExplicarFallo(const ERegistryException& fallo) {
  static const char* const kTipos[] = {"REG_NONE", "REG_SZ", "REG_EXPAND_SZ", "REG_BINARY", "REG_DWORD",
                                       "REG_DWORD_BIG_ENDIAN", "REG_LINK", "REG_MULTI_SZ", "REG_RESOURCE_LIST",
                                       "REG_FULL_RESOURCE_DESCRIPTOR", "REG_RESOURCE_REQUIREMENTS_LIST", "REG_QWORD"};
  const std::string tipo = fallo.Type() < std::size(kTipos) ? kTipos[fallo.Type()] : "de tipo " + std::to_string(fallo.Type());
  return "El valor \"" + fallo.Value() + "\" de HKEY_CURRENT_USER\\" + kClaveCarpetas +
         " no es una ruta de carpeta, sino un valor " + tipo + ".";
}

std::string LeerRutaFavoritos() { return ReadUserString(kClaveCarpetas, kValorFavoritos); }

namespace {

// Depth first, with a stack of its own rather than the call stack: a chain of folders can be as
// deep as a path can be long, thousands of levels. The root is made absolute first, so that a
// relative one names the same folder throughout. `visita` takes each entry as it is met and
// returns false to stop the walk there.
template <typename Visita>
void Recorrer(const std::string& raiz, Visita visita) {
  struct Marco {
    std::string ruta;
    std::int32_t nivel;
    std::optional<FolderId> id;
    FolderSearch busqueda;
  };
  const std::string inicio = FullPath(raiz);
  const std::size_t corte = JoinPath(inicio, "").size();
  const auto relativa = [corte](const std::string& ruta) { return ruta.size() > corte ? ruta.substr(corte) : std::string(); };
  std::vector<std::unique_ptr<Marco>> pila;
  const auto entrar = [&](const std::string& carpeta, std::int32_t n) {
    std::optional<FolderId> id = IdentifyFolder(carpeta);
    const bool enCurso = id && std::any_of(pila.begin(), pila.end(), [&](const auto& p) { return p->id == id; });
    if (!enCurso) pila.push_back(std::unique_ptr<Marco>(new Marco{carpeta, n, id, FolderSearch(carpeta)}));
  };

  entrar(inicio, 1);
  FolderItem item;
  while (!pila.empty()) {
    Marco& actual = *pila.back();
    if (!actual.busqueda.Next(item)) {
      pila.pop_back();
      continue;
    }
    if (item.name == "." || item.name == "..") continue;
    const std::string completa = JoinPath(actual.ruta, item.name);
    const std::int32_t nivel = actual.nivel;
    if ((item.attributes & kAttributeDirectory) != 0) {
      if ((item.attributes & kAttributeSystem) == 0 && !visita(TUrlRec{relativa(completa), {}, {}, nivel})) return;
      entrar(completa, nivel + 1);
    } else if (EsAccesoDirecto(item.name)) {
      if (!visita(TUrlRec{relativa(actual.ruta), item.name.substr(0, item.name.size() - 3), LeerDestino(completa), nivel})) {
        return;
      }
    }
  }
}

}  // namespace

std::vector<TUrlRec> RecorrerCarpeta(const std::string& raiz) {
  std::vector<TUrlRec> encontradas;
  Recorrer(raiz, [&](TUrlRec e) {
    encontradas.push_back(std::move(e));
    return true;
  });
  return encontradas;
}

// A folder that can't be a source is told at once, as a user expects when dropping it: nothing
// is walked past the first shortcut, so a real Favorites folder answers at once.
std::optional<std::string> MotivoOrigenInvalido(const std::vector<std::string>& elementos) {
  if (elementos.size() != 1) return std::string(kMsgVariosElementos);
  const std::string ruta = FullPath(elementos.front());
  switch (KindOf(ruta)) {
    case PathKind::Missing: return MsgSinCarpeta(ruta);
    case PathKind::File: return MsgNoEsCarpeta(ruta);
    case PathKind::Folder: break;
  }
  if (!FolderSearch(ruta).Opened()) return MsgCarpetaIlegible(ruta);
  bool tiene = false;
  Recorrer(ruta, [&](const TUrlRec& e) { return !(tiene = !e.EsCarpeta()); });
  if (!tiene) return MsgSinAccesosDirectos(ruta);
  return std::nullopt;
}

TListaUrl LeerFavoritos(const std::string& raiz, IEtapas& etapas) {
  std::vector<TUrlRec> encontradas = RecorrerCarpeta(raiz);
  etapas.Terminada(Etapa::Recorrido);
  TListaUrl lista(std::move(encontradas), AnsiCodePage());
  etapas.Terminada(Etapa::Orden);
  return lista;
}

TListaUrl LeerFavoritos(const std::string& raiz) {
  SinEtapas ninguna;
  return LeerFavoritos(raiz, ninguna);
}

// In the ANSI code page when every text fits it exactly; otherwise all of it in UTF-8, which
// every browser and importer reads when the META line says so. Numeric references would not
// do: most importers leave them as written.
std::string TextoPagina(const TListaUrl& lista) {
  DatosPagina datos{TodayShortDate(), NombreJuegoCaracteres(AnsiCodePageNumber()), kDireccionWeb};
  {
    const std::string texto = UnirLineas(ConstruirPagina(lista, datos));  // the lines go before the copy
    std::string ansi;
    if (ToAnsi(texto, ansi)) return ansi;
  }
  datos.juegoCaracteres = NombreJuegoCaracteres(65001);
  return TextoUtf8Valido(UnirLineas(ConstruirPagina(lista, datos)));
}

bool GenerarHtml(const TListaUrl& lista, IVentanaExportacion& ventana) {
  const std::string texto = TextoPagina(lista);
  ventana.Terminada(Etapa::Pagina);
  try {
    SaveTextFile(ventana.TextoFichero(), texto);
  } catch (const EFCreateError& fallo) {
    ventana.FicheroIncorrecto(ExplicarFallo(fallo));
    return false;
  }
  ventana.Terminada(Etapa::Guardado);
  ventana.Mensaje(TipoMensaje::Informacion, kMsgExportada + ventana.TextoFichero());
  return true;
}
