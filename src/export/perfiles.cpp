// Every profile at once.
#include "export/perfiles.h"

#include <algorithm>
#include <string_view>

#include "base/ascii.h"
#include "base/utf8.h"
#include "export/exportacion.h"
#include "export/explicacion.h"
#include "export/perfil.h"
#include "export/origen.h"
#include "export/textos.h"
#include "platform/errors.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

constexpr const char* kCuentasDelSistema[] = {"S-1-5-18", "S-1-5-19", "S-1-5-20"};
constexpr const char* kCarpetasDeNadie[] = {"Default", "Default User", "Public", "All Users"};
constexpr std::uint32_t kPerfilTemporal = 0x0800;  // ProfileList's State: a temporary profile loaded

void OrdenarPorCarpeta(std::vector<TPerfilEncontrado>& perfiles) {
  std::sort(perfiles.begin(), perfiles.end(), [](const TPerfilEncontrado& a, const TPerfilEncontrado& b) {
    return CompareNames(Utf16Of(ShownPath(a.carpeta)), Utf16Of(ShownPath(b.carpeta))) < 0;
  });
}

// The profile folder's name as a file's, unused yet in this run: what Windows refuses in a name
// becomes a space, a trailing dot or space goes, and a clash gets " (2)", " (3)"…
std::string NombreDePagina(const std::string& carpeta, std::vector<std::u16string>& usados) {
  std::string base = AsFileName(LastName(ShownPath(carpeta)));
  while (!base.empty() && (base.back() == '.' || base.back() == ' ')) base.pop_back();
  if (base.empty() || !DeviceNamed(base).empty()) base = "perfil " + base;
  for (int n = 1;; ++n) {
    const std::string nombre = base + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".html";
    const std::u16string clave = Utf16Of(nombre);
    if (std::none_of(usados.begin(), usados.end(), [&](const std::u16string& u) { return CompareNames(u, clave) == 0; })) {
      usados.push_back(clave);
      return nombre;
    }
  }
}

const char* SegunQue(TOrigenFavoritos origen) {
  switch (origen) {
    case TOrigenFavoritos::UserShellFolders: return "User Shell Folders";
    case TOrigenFavoritos::ShellFolders: return "Shell Folders";
    case TOrigenFavoritos::Perfil: break;
  }
  return "carpeta del perfil";
}

}  // namespace

std::vector<TPerfilEncontrado> PerfilesDelEquipo() {
  std::vector<TPerfilEncontrado> perfiles;
  for (const TEntradaPerfil& entrada : EntradasDePerfiles()) {
    const bool delSistema =
        std::any_of(std::begin(kCuentasDelSistema), std::end(kCuentasDelSistema), [&](const char* s) { return entrada.sid == s; });
    if (delSistema || (entrada.estado & kPerfilTemporal) != 0 || KindOf(entrada.carpeta) != PathKind::Folder) continue;
    perfiles.push_back({entrada.carpeta, entrada.sid});
  }
  OrdenarPorCarpeta(perfiles);
  return perfiles;
}

std::vector<TPerfilEncontrado> PerfilesEn(const std::string& raiz) {
  std::vector<TPerfilEncontrado> perfiles;
  const std::string enDisco = ExtendedPath(raiz);
  FolderSearch busqueda(enDisco);
  for (FolderItem item; busqueda.Next(item);) {
    if (!item.IsFolder() || item.name == "." || item.name == "..") continue;
    if (std::any_of(std::begin(kCarpetasDeNadie), std::end(kCarpetasDeNadie), [&](const char* n) { return EqualAscii(item.name, n); })) {
      continue;
    }
    const std::string carpeta = JoinPath(enDisco, item.name);
    if (!EsCarpetaDePerfil(carpeta)) continue;
    perfiles.push_back({carpeta, SidDePerfil(carpeta)});
  }
  OrdenarPorCarpeta(perfiles);
  return perfiles;
}

std::vector<TInformePerfil> ExportarPerfiles(const std::vector<TPerfilEncontrado>& perfiles, const std::string& destino,
                                             bool conservar, IInformePerfiles& informe, IEtapas& etapas) {
  std::vector<TInformePerfil> informes;
  std::vector<std::u16string> usados;
  const std::string carpetaDestino = ExtendedPath(destino);
  for (const TPerfilEncontrado& perfil : perfiles) {
    TInformePerfil linea;
    linea.perfil = ShownPath(perfil.carpeta);
    TRegistroPerfil registro = AbrirRegistroPerfil(perfil.carpeta, perfil.sid);
    linea.sid = registro.sid.value_or("");
    const TFavoritosPerfil favoritos = UbicarFavoritos(perfil.carpeta, registro);
    linea.favoritos = ShownPath(favoritos.ruta);
    linea.favoritosSegun = SegunQue(favoritos.origen);
    TFuenteExportacion fuente{favoritos.ruta, true};
    if (conservar) {
      fuente.registroOrden = registro.registro.get();
      fuente.ordenPerdido = OrdenPerdido(registro);
      linea.orden = MsgOrigenOrden(registro.origen, registro.sid.value_or(""), fuente.ordenPerdido ? fuente.ordenPerdido->causa : "");
    }
    const auto acabar = [&](TResultadoPerfil resultado, std::string detalle) {
      linea.resultado = resultado;
      linea.detalle = std::move(detalle);
      informes.push_back(linea);
      informe.Perfil(informes.size(), perfiles.size(), informes.back());
    };

    if (const std::optional<std::string> motivo = MotivoRaizIlegible(favoritos.ruta, MsgCarpetaEsFichero)) {
      const bool falta = KindOf(favoritos.ruta) == PathKind::Missing;
      acabar(falta ? TResultadoPerfil::SinFavoritos : TResultadoPerfil::Ilegible, *motivo);
      continue;
    }
    const TExportacionPreparada preparada = PrepararDesde(fuente, conservar, nullptr, etapas);
    linea.escritos = preparada.accesos;
    if (preparada.motivo) {
      acabar(TResultadoPerfil::SinAccesos, *preparada.motivo);
      continue;
    }
    const std::string pagina = JoinPath(carpetaDestino, NombreDePagina(perfil.carpeta, usados));
    try {
      const TGuardado guardado = GenerarHtml(pagina, preparada.texto, etapas);
      if (!guardado.guardada) {
        acabar(TResultadoPerfil::NombreIncorrecto, guardado.causa);
        continue;
      }
    } catch (const EWriteError& fallo) {
      acabar(TResultadoPerfil::FalloEscritura, ExplicarFallo(fallo));
      continue;
    }
    linea.pagina = ShownPath(pagina);
    linea.ilegibles = preparada.ilegibles;
    // The first of what couldn't be read, as the window names them; the console names them all.
    constexpr std::size_t kNombrados = 10;
    std::string detalle;
    for (std::size_t n = 0; n < linea.ilegibles.size() && n < kNombrados; ++n) {
      detalle += (detalle.empty() ? "" : " ") + MsgLineaIlegible(linea.ilegibles[n]);
    }
    if (linea.ilegibles.size() > kNombrados) detalle += " Y " + std::to_string(linea.ilegibles.size() - kNombrados) + " más.";
    acabar(preparada.ilegibles.empty() ? TResultadoPerfil::Exportado : TResultadoPerfil::ExportadoIncompleto, detalle);
  }
  return informes;
}

namespace {

// A field as the report holds it: quoted where it holds the separator, a quote or a line end; an
// apostrophe first where a spreadsheet would take it for a formula.
std::string Campo(std::string texto) {
  if (!texto.empty() && std::string_view("=+-@\t\r").find(texto.front()) != std::string_view::npos) texto.insert(0, 1, '\'');
  if (texto.find_first_of(";\"\r\n") == std::string::npos) return texto;
  std::string citado = "\"";
  for (const char c : texto) {
    if (c == '"') citado += '"';
    citado += c;
  }
  return citado + "\"";
}

}  // namespace

std::string InformeCsv(const std::vector<TInformePerfil>& informes) {
  std::string csv = "\xEF\xBB\xBF";
  const auto fila = [&](const std::vector<std::string>& campos) {
    for (std::size_t i = 0; i < campos.size(); ++i) csv += (i == 0 ? "" : ";") + Campo(campos[i]);
    csv += "\r\n";
  };
  fila(kColumnasInforme);
  for (const TInformePerfil& i : informes) {
    const std::size_t ilegibles = static_cast<std::size_t>(
        std::count_if(i.ilegibles.begin(), i.ilegibles.end(), [](const TIlegible& x) { return x.tipo != TTipoIlegible::Orden; }));
    fila({i.perfil, i.sid, i.favoritos, i.favoritosSegun, i.pagina, std::to_string(i.escritos), std::to_string(ilegibles),
          i.orden, MsgResultadoPerfil(i.resultado), i.detalle});
  }
  return csv;
}
