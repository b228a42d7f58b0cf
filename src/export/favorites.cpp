// Favorites walk and page generation.
#include "export/favorites.h"

#include <algorithm>
#include <optional>

#include "export/page.h"
#include "export/texts.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/locale.h"
#include "platform/registry.h"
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

}  // namespace

void TExportador::LeerRutaFavoritos() { rutaFavoritos = ReadUserString(kClaveCarpetas, kValorFavoritos); }

std::string TExportador::Relativa(const std::string& ruta) const {
  const std::size_t corte = rutaFavoritos.size() + 1;
  return ruta.size() > corte ? ruta.substr(corte) : std::string();
}

void TExportador::RecorrerCarpeta(const std::string& ruta, std::int32_t nivel) {
  const std::optional<FolderId> id = IdentifyFolder(ruta);
  if (id && std::find(enCurso_.begin(), enCurso_.end(), *id) != enCurso_.end()) return;
  if (id) enCurso_.push_back(*id);

  FolderSearch busqueda(ruta);
  for (FolderItem item; busqueda.Next(item);) {
    if (item.name == "." || item.name == "..") continue;
    const std::string completa = ruta + "\\" + item.name;
    if ((item.attributes & kAttributeDirectory) != 0) {
      if ((item.attributes & kAttributeSystem) == 0) listaUrl.push_back({Relativa(completa), {}, {}, nivel});
      RecorrerCarpeta(completa, nivel + 1);
    } else if (EsAccesoDirecto(item.name)) {
      listaUrl.push_back({Relativa(ruta), item.name.substr(0, item.name.size() - 3),
                          ReadIniString(completa, "InternetShortcut", "URL", kSinRuta), nivel});
    }
  }

  if (id) enCurso_.pop_back();
}

std::string TExportador::TextoPagina() const {
  const DatosPagina datos{TodayShortDate(), NombreJuegoCaracteres(AnsiCodePage()), kDireccionWeb};
  return UnirLineas(ConstruirPagina(listaUrl, datos));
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
