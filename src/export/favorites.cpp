// Favorites walk and page generation.
#include "export/favorites.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "export/page.h"
#include "export/texts.h"
#include "export/utf8.h"
#include "platform/errors.h"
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

}  // namespace

void OrdenarUrls(std::vector<TUrlRec>& lista) { OrdenarUrls(lista, AnsiCodePage()); }

void TExportador::LeerRutaFavoritos() { rutaFavoritos = ReadUserString(kClaveCarpetas, kValorFavoritos); }

std::string TExportador::Relativa(const std::string& ruta) const {
  const std::size_t corte = rutaFavoritos.size() + 1;
  return ruta.size() > corte ? ruta.substr(corte) : std::string();
}

// Depth first, with a stack of its own rather than the call stack: a chain of folders can be as
// deep as a path can be long, thousands of levels.
void TExportador::RecorrerCarpeta(const std::string& ruta, std::int32_t nivel) {
  struct Marco {
    std::string ruta;
    std::int32_t nivel;
    std::optional<FolderId> id;
    FolderSearch busqueda;
  };
  std::vector<std::unique_ptr<Marco>> pila;
  const auto entrar = [&](const std::string& carpeta, std::int32_t n) {
    std::optional<FolderId> id = IdentifyFolder(carpeta);
    const bool enCurso = id && std::any_of(pila.begin(), pila.end(), [&](const auto& p) { return p->id == id; });
    if (!enCurso) pila.push_back(std::unique_ptr<Marco>(new Marco{carpeta, n, id, FolderSearch(carpeta)}));
  };

  entrar(ruta, nivel);
  FolderItem item;
  while (!pila.empty()) {
    Marco& actual = *pila.back();
    if (!actual.busqueda.Next(item)) {
      pila.pop_back();
      continue;
    }
    if (item.name == "." || item.name == "..") continue;
    const std::string completa = actual.ruta + "\\" + item.name;
    if ((item.attributes & kAttributeDirectory) != 0) {
      if ((item.attributes & kAttributeSystem) == 0) listaUrl.push_back({Relativa(completa), {}, {}, actual.nivel});
      entrar(completa, actual.nivel + 1);
    } else if (EsAccesoDirecto(item.name)) {
      listaUrl.push_back({Relativa(actual.ruta), item.name.substr(0, item.name.size() - 3), LeerDestino(completa),
                          actual.nivel});
    }
  }
}

// In the ANSI code page when every text fits it exactly; otherwise all of it in UTF-8, which
// every browser and importer reads when the META line says so. Numeric references would not
// do: most importers leave them as written.
std::string TExportador::TextoPagina() const {
  DatosPagina datos{TodayShortDate(), NombreJuegoCaracteres(AnsiCodePageNumber()), kDireccionWeb};
  {
    const std::string texto = UnirLineas(ConstruirPagina(listaUrl, datos));  // the lines go before the copy
    std::string ansi;
    if (ToAnsi(texto, ansi)) return ansi;
  }
  datos.juegoCaracteres = NombreJuegoCaracteres(65001);
  return TextoUtf8Valido(UnirLineas(ConstruirPagina(listaUrl, datos)));
}

bool TExportador::GenerarHtml(IVentanaExportacion& ventana) const {
  const std::string texto = TextoPagina();
  try {
    SaveTextFile(ventana.TextoFichero(), texto);
  } catch (const EFCreateError&) {
    ventana.Mensaje(TipoMensaje::Error, kMsgNombreIncorrecto);
    ventana.EnfocarFichero();
    return false;
  }
  ventana.Mensaje(TipoMensaje::Informacion, kMsgExportada + ventana.TextoFichero());
  return true;
}
