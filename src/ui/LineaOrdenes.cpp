// The command line: the export without a window, the usage, or what the window starts with.
#include "ui/LineaOrdenes.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "export/command.h"
#include "export/explain.h"
#include "export/texts.h"
#include "platform/console.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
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

const wchar_t* const kOpciones[] = {L"exportar", L"carpeta", L"conservar", L"registro", L"?"};

bool EsAlgunaOpcion(const std::wstring& argumento) {
  return std::any_of(std::begin(kOpciones), std::end(kOpciones), [&](const wchar_t* o) { return EsOpcion(argumento, o); });
}

// An argument that starts as a switch does, known or not; a path from Explorer never does.
bool PareceOpcion(const std::wstring& argumento) { return !argumento.empty() && (argumento[0] == L'/' || argumento[0] == L'-'); }

// Each switch once, in any order: /exportar, /carpeta and /registro each followed by its value,
// /conservar alone. A value is never a switch, so that "/exportar /carpeta X" is wrong usage
// rather than a page saved as "\carpeta". What is wrong is said in one line.
Arranque LeerOpciones(const std::vector<std::wstring>& argumentos) {
  Arranque orden;
  orden.modo = Arranque::Modo::Exportar;
  const auto incorrecto = [](std::string motivo) {
    Arranque uso;
    uso.modo = Arranque::Modo::UsoIncorrecto;
    uso.motivo = std::move(motivo);
    return uso;
  };
  std::optional<std::string> fichero;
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
        {L"registro", &orden.exportacion.registro, "el fichero"}};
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
  if (!fichero) return incorrecto("Falta /exportar FICHERO: el fichero donde exportar.");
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

}  // namespace

// Explorer gives the program what was dropped on it, or the folder its menu was opened on, as
// plain paths: no argument that looks like a switch means the window, with those paths.
Arranque LeerLineaOrdenes(const wchar_t* linea) {
  const std::vector<std::wstring> argumentos = Argumentos(linea);
  if (std::none_of(argumentos.begin() + std::min<std::size_t>(1, argumentos.size()), argumentos.end(), PareceOpcion)) {
    Arranque ventana;
    for (std::size_t i = 1; i < argumentos.size(); ++i) ventana.elementos.push_back(Utf8(argumentos[i]));
    return ventana;
  }
  if (argumentos.size() == 2 && EsOpcion(argumentos[1], L"?")) {
    Arranque uso;
    uso.modo = Arranque::Modo::Uso;
    return uso;
  }
  return LeerOpciones(argumentos);
}

int EjecutarSinVentana(const Arranque& arranque) {
  switch (arranque.modo) {
    case Arranque::Modo::Ventana: break;
    case Arranque::Modo::Uso: EscribirUso({}); return kGuardada;
    case Arranque::Modo::UsoIncorrecto: EscribirUso(arranque.motivo); return kUsoIncorrecto;
    case Arranque::Modo::Exportar: break;
  }
  VentanaConsola ventana(arranque.fichero);
  try {
    const ResultadoExportacion resultado = Exportar(ventana, arranque.exportacion);
    switch (resultado) {
      case ResultadoExportacion::Guardada:
      case ResultadoExportacion::GuardadaIncompleta:
        WriteLine(StandardStream::Output, FullPath(ventana.TextoFichero()));
        return resultado == ResultadoExportacion::Guardada ? kGuardada : kIncompleta;
      case ResultadoExportacion::SinFavoritos: return kSinFavoritos;
      case ResultadoExportacion::NombreIncorrecto: return kNombreIncorrecto;
    }
  } catch (const std::exception& fallo) {
    WriteLine(StandardStream::Error, ExplicarExcepcion(fallo));
  }
  return kOtroFallo;
}
