// The command line: the export without a window, the usage, or what the window starts with.
#include "ui/LineaOrdenes.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/explicacion.h"
#include "export/perfiles.h"
#include "export/origen.h"
#include "export/textos.h"
#include "platform/console.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/folder.h"
#include "platform/textfile.h"
#include "platform/path.h"
#include "platform/text.h"
#include "ui/textos.h"

namespace {

constexpr int kGuardada = 0;
constexpr int kSinFavoritos = 1;
constexpr int kNombreIncorrecto = 2;
constexpr int kOtroFallo = 3;
constexpr int kIncompleta = 4;
constexpr int kUsoIncorrecto = 64;

// To the console or the script that started the program; started from Explorer, a shortcut or
// the Run box there is neither, and a box says it instead (never where nobody could see it and
// press it, as under a deployment tool's service). A wrong usage says first what was wrong.
void EscribirUso(const std::string& motivo) {
  std::vector<std::string> lineas;
  if (!motivo.empty()) lineas.push_back(motivo);
  lineas.insert(lineas.end(), std::begin(kUso), std::end(kUso));
  const StandardStream flujo = motivo.empty() ? StandardStream::Output : StandardStream::Error;
  if (CanWrite(flujo)) {
    for (const std::string& linea : lineas) WriteLine(flujo, linea);
    return;
  }
  std::string texto;
  for (const std::string& linea : lineas) texto += (texto.empty() ? "" : "\n") + linea;
  if (DesktopIsInteractive()) ShowMessageBox(nullptr, kTitulo, texto, !motivo.empty());
}

// "/exportar", "-EXPORTAR", "/?" ...
bool EsOpcion(const std::wstring& argumento, const std::wstring& nombre) {
  return argumento.size() == nombre.size() + 1 && (argumento[0] == L'/' || argumento[0] == L'-') &&
         SameText(std::wstring_view(argumento).substr(1), nombre);
}

const wchar_t* const kOpciones[] = {L"exportar", L"carpeta", L"conservar", L"registro", L"perfiles", L"desde", L"?"};

bool EsAlgunaOpcion(const std::wstring& argumento) {
  return std::any_of(std::begin(kOpciones), std::end(kOpciones), [&](const wchar_t* o) { return EsOpcion(argumento, o); });
}

// An argument that starts as a switch does, known or not; a path from Explorer never does.
bool PareceOpcion(const std::wstring& argumento) { return !argumento.empty() && (argumento[0] == L'/' || argumento[0] == L'-'); }

// Each switch once, in any order: /exportar, /carpeta, /registro, /perfiles and /desde each followed
// by its value, /conservar alone. A value is never a switch, so that "/exportar /carpeta X" is
// wrong usage rather than a page saved as "\carpeta". What is wrong is said in one line.
TArranque LeerOpciones(const std::vector<std::wstring>& argumentos) {
  TArranque orden;
  orden.modo = TArranque::TModo::Exportar;
  const auto incorrecto = [](std::string motivo) {
    TArranque uso;
    uso.modo = TArranque::TModo::UsoIncorrecto;
    uso.motivo = std::move(motivo);
    return uso;
  };
  std::optional<std::string> fichero, perfiles;
  for (std::size_t i = 1; i < argumentos.size(); ++i) {
    const std::string opcion = Utf8(argumentos[i]);
    if (EsOpcion(argumentos[i], L"conservar")) {
      if (orden.exportacion.conservar) return incorrecto("La opción " + opcion + " aparece dos veces.");
      orden.exportacion.conservar = true;
      continue;
    }
    const struct {
      const wchar_t* nombre;
      std::optional<std::string>* destino;
      const char* falta;
    } conValor[] = {
        {L"exportar", &fichero, "el fichero"}, {L"carpeta", &orden.exportacion.carpeta, "la carpeta"},
        {L"registro", &orden.exportacion.registro, "el fichero"}, {L"perfiles", &perfiles, "la carpeta"},
        {L"desde", &orden.desde, "la carpeta"}};
    const auto cual = std::find_if(std::begin(conValor), std::end(conValor), [&](const auto& o) { return EsOpcion(argumentos[i], o.nombre); });
    if (cual == std::end(conValor)) {
      return incorrecto(PareceOpcion(argumentos[i]) ? "La opción \"" + opcion + "\" no existe."
                                                    : "Sobra el argumento \"" + opcion + "\".");
    }
    if (cual->destino->has_value()) return incorrecto("La opción " + opcion + " aparece dos veces.");
    const std::string falta = std::string("Falta ") + cual->falta + " después de " + opcion;
    if (i + 1 >= argumentos.size()) return incorrecto(falta + ".");
    if (EsAlgunaOpcion(argumentos[i + 1])) {
      return incorrecto(falta + ": \"" + Utf8(argumentos[i + 1]) + "\" es otra opción.");
    }
    *cual->destino = Utf8(argumentos[++i]);
  }
  if (perfiles) {
    // Each profile's Favorites and registry are its own.
    if (fichero) return incorrecto("La opción /perfiles no va junto a /exportar.");
    if (orden.exportacion.carpeta) return incorrecto("La opción /perfiles no va junto a /carpeta: /desde nombra la carpeta de los perfiles.");
    if (orden.exportacion.registro) return incorrecto("La opción /perfiles no va junto a /registro: cada perfil tiene el suyo.");
    orden.modo = TArranque::TModo::Perfiles;
    orden.fichero = *perfiles;
    return orden;
  }
  if (orden.desde) return incorrecto("La opción /desde solo sirve junto a /perfiles.");
  if (!fichero) return incorrecto("Falta /exportar FICHERO o /perfiles CARPETA: dónde exportar.");
  if (orden.exportacion.registro && !orden.exportacion.conservar) return incorrecto("La opción /registro solo sirve junto a /conservar.");
  orden.fichero = *fichero;
  return orden;
}

// The arguments as a cmd or PowerShell user writes them: blanks separate them, double quotes
// group them, and a backslash is always itself. The C runtime's rule would read the end of
// "D:\Perfiles\" as a quote of its own and swallow the rest of the line; no path holds a double
// quote, so nothing is lost by reading it plainly.
std::vector<std::wstring> Argumentos(const wchar_t* linea) {
  std::vector<std::wstring> argumentos;
  for (const wchar_t* p = linea;;) {
    while (*p == L' ' || *p == L'\t') ++p;
    if (*p == L'\0') return argumentos;
    std::wstring argumento;
    for (bool comillas = false; *p != L'\0' && (comillas || (*p != L' ' && *p != L'\t')); ++p) {
      if (*p == L'"') {
        comillas = !comillas;
      } else {
        argumento += *p;
      }
    }
    argumentos.push_back(std::move(argumento));
  }
}

// The exit code that says more of the two: a page not saved over what couldn't be read, what couldn't
// be read over a whole export.
int Peor(int a, int b) {
  const auto gravedad = [](int codigo) { return codigo == kOtroFallo ? 3 : codigo == kNombreIncorrecto ? 2 : codigo == kIncompleta ? 1 : 0; };
  return gravedad(a) >= gravedad(b) ? a : b;
}

int CodigoDe(TResultadoPerfil resultado) {
  switch (resultado) {
    case TResultadoPerfil::Exportado:
    case TResultadoPerfil::SinAccesos: return kGuardada;
    case TResultadoPerfil::ExportadoIncompleto:
    case TResultadoPerfil::SinFavoritos:
    case TResultadoPerfil::Ilegible: return kIncompleta;
    case TResultadoPerfil::NombreIncorrecto: return kNombreIncorrecto;
    case TResultadoPerfil::FalloEscritura: break;
  }
  return kOtroFallo;
}

// Each profile's line as it ends, what couldn't be read on standard error, and the report saved
// anew, so that a run cut short still leaves it.
class TInformeEnConsola final : public IInformePerfiles {
 public:
  explicit TInformeEnConsola(std::string fichero) : fichero_(std::move(fichero)) {}
  void Perfil(std::size_t n, std::size_t total, const TInformePerfil& informe) override {
    informes_.push_back(informe);
    const bool bien = informe.resultado == TResultadoPerfil::Exportado || informe.resultado == TResultadoPerfil::SinAccesos;
    WriteLine(bien ? StandardStream::Output : StandardStream::Error, MsgLineaPerfil(n, total, informe));
    for (const TIlegible& ilegible : informe.ilegibles) WriteLine(StandardStream::Error, informe.perfil + ": " + MsgLineaIlegible(ilegible));
    codigo_ = Peor(codigo_, CodigoDe(informe.resultado));
    Guardar();
  }
  int Codigo() const { return codigo_; }
  bool Guardado() const { return guardado_; }

 private:
  void Guardar() {
    try {
      guardado_ = SaveTextFile(fichero_, InformeCsv(informes_)).saved;
    } catch (const EFileError& fallo) {
      if (!avisado_) WriteLine(StandardStream::Error, ExplicarExcepcion(fallo));  // once, not for every profile
      avisado_ = true;
      guardado_ = false;
      codigo_ = Peor(codigo_, dynamic_cast<const EWriteError*>(&fallo) != nullptr ? kOtroFallo : kNombreIncorrecto);
    }
  }

  std::string fichero_;
  std::vector<TInformePerfil> informes_;
  int codigo_ = kGuardada;
  bool guardado_ = false;
  bool avisado_ = false;
};

int EjecutarPerfiles(const TArranque& arranque) {
  std::vector<TPerfilEncontrado> perfiles;
  if (arranque.desde) {
    const std::string raiz = ExtendedPath(*arranque.desde);
    if (const std::optional<std::string> motivo = MotivoRaizIlegible(raiz, MsgCarpetaEsFichero)) {
      WriteLine(StandardStream::Error, *motivo);
      return kSinFavoritos;
    }
    perfiles = PerfilesEn(raiz);
    if (perfiles.empty()) {
      WriteLine(StandardStream::Error, MsgSinPerfilesEn(ShownPath(raiz)));
      return kSinFavoritos;
    }
  } else {
    perfiles = PerfilesDelEquipo();
    if (perfiles.empty()) {
      WriteLine(StandardStream::Error, kMsgSinPerfiles);
      return kSinFavoritos;
    }
  }
  const std::string destino = ExtendedPath(arranque.fichero);
  if (const unsigned long fallo = CreateFolders(destino); fallo != 0) {
    WriteLine(StandardStream::Error, ExplicarCarpetaDestino(ShownPath(destino), fallo));
    return kNombreIncorrecto;
  }
  const std::string fichero = JoinPath(destino, kFicheroInforme);
  TInformeEnConsola informe(fichero);
  IEtapas etapas;
  try {
    ExportarPerfiles(perfiles, destino, arranque.exportacion.conservar, informe, etapas);
  } catch (const std::exception& fallo) {
    WriteLine(StandardStream::Error, ExplicarExcepcion(fallo));
    return kOtroFallo;
  }
  if (informe.Guardado()) WriteLine(StandardStream::Output, MsgInforme(ShownPath(fichero)));
  return informe.Codigo();
}

}  // namespace

// Explorer gives the program what was dropped on it, or the folder its menu was opened on, as
// plain paths: no argument that looks like a switch means the window, with those paths.
TArranque LeerLineaOrdenes(const wchar_t* linea) {
  const std::vector<std::wstring> argumentos = Argumentos(linea);
  if (std::none_of(argumentos.begin() + std::min<std::size_t>(1, argumentos.size()), argumentos.end(), PareceOpcion)) {
    TArranque ventana;
    for (std::size_t i = 1; i < argumentos.size(); ++i) ventana.elementos.push_back(Utf8(argumentos[i]));
    return ventana;
  }
  if (argumentos.size() == 2 && EsOpcion(argumentos[1], L"?")) {
    TArranque uso;
    uso.modo = TArranque::TModo::Uso;
    return uso;
  }
  return LeerOpciones(argumentos);
}

int EjecutarSinVentana(const TArranque& arranque) {
  switch (arranque.modo) {
    case TArranque::TModo::Ventana: break;
    case TArranque::TModo::Uso: EscribirUso({}); return kGuardada;
    case TArranque::TModo::UsoIncorrecto: EscribirUso(arranque.motivo); return kUsoIncorrecto;
    case TArranque::TModo::Perfiles: return EjecutarPerfiles(arranque);
    case TArranque::TModo::Exportar: break;
  }
  TConsolaExportacion ventana(arranque.fichero);
  try {
    const TResultadoExportacion resultado = Exportar(ventana, arranque.exportacion);
    switch (resultado) {
      case TResultadoExportacion::Guardada:
      case TResultadoExportacion::GuardadaIncompleta:
        WriteLine(StandardStream::Output, FullPath(ventana.TextoFichero()));
        return resultado == TResultadoExportacion::Guardada ? kGuardada : kIncompleta;
      case TResultadoExportacion::SinFavoritos: return kSinFavoritos;
      case TResultadoExportacion::NombreIncorrecto: return kNombreIncorrecto;
    }
  } catch (const std::exception& fallo) {
    WriteLine(StandardStream::Error, ExplicarExcepcion(fallo));
  }
  return kOtroFallo;
}
