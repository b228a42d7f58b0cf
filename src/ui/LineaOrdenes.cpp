// The command line.
#include "ui/LineaOrdenes.h"

#include <algorithm>
#include <iterator>

#include "platform/text.h"

namespace {

// "/exportar", "-EXPORTAR", "/?" ...
bool EsOpcion(const std::wstring& argumento, const std::wstring& nombre) {
  return argumento.size() == nombre.size() + 1 && (argumento[0] == L'/' || argumento[0] == L'-') &&
         SameText(std::wstring_view(argumento).substr(1), nombre);
}

const wchar_t* const kOpciones[] = {L"exportar", L"carpeta", L"conservar", L"registro", L"perfiles", L"desde", L"red", L"?"};

bool EsAlgunaOpcion(const std::wstring& argumento) {
  return std::any_of(std::begin(kOpciones), std::end(kOpciones), [&](const wchar_t* o) { return EsOpcion(argumento, o); });
}

// An argument that starts as a switch does, known or not; a path from Explorer never does.
bool PareceOpcion(const std::wstring& argumento) { return !argumento.empty() && (argumento[0] == L'/' || argumento[0] == L'-'); }

// Each switch once, in any order: /exportar, /carpeta, /registro, /perfiles and /desde each followed
// by its value, /conservar and /red alone. A value is never a switch, so that "/exportar /carpeta X" is
// wrong usage rather than a page saved as "\carpeta". What is wrong is said in one line.
TArranque LeerOpciones(const std::vector<std::wstring>& argumentos) {
  TArranque arranque;
  arranque.modo = TArranque::TModo::Exportar;
  const auto incorrecto = [](std::string motivo) {
    TArranque uso;
    uso.modo = TArranque::TModo::UsoIncorrecto;
    uso.motivo = std::move(motivo);
    return uso;
  };
  std::optional<std::string> fichero, perfiles;
  for (std::size_t i = 1; i < argumentos.size(); ++i) {
    const std::string opcion = Utf8(argumentos[i]);
    bool* const sinValor = EsOpcion(argumentos[i], L"conservar") ? &arranque.exportacion.conservar
                           : EsOpcion(argumentos[i], L"red")     ? &arranque.red
                                                                 : nullptr;
    if (sinValor != nullptr) {
      if (*sinValor) return incorrecto("La opción " + opcion + " aparece dos veces.");
      *sinValor = true;
      continue;
    }
    const struct {
      const wchar_t* nombre;
      std::optional<std::string>* destino;
      const char* falta;
    } conValor[] = {
        {L"exportar", &fichero, "el fichero"}, {L"carpeta", &arranque.exportacion.carpeta, "la carpeta"},
        {L"registro", &arranque.exportacion.registro, "el fichero"}, {L"perfiles", &perfiles, "la carpeta"},
        {L"desde", &arranque.desde, "la carpeta"}};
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
    if (arranque.exportacion.carpeta) return incorrecto("La opción /perfiles no va junto a /carpeta: /desde nombra la carpeta de los perfiles.");
    if (arranque.exportacion.registro) return incorrecto("La opción /perfiles no va junto a /registro: cada perfil tiene el suyo.");
    arranque.modo = TArranque::TModo::Perfiles;
    arranque.carpetaPaginas = *perfiles;
    return arranque;
  }
  if (arranque.desde) return incorrecto("La opción /desde solo sirve junto a /perfiles.");
  if (arranque.red) return incorrecto("La opción /red solo sirve junto a /perfiles.");
  if (!fichero) return incorrecto("Falta /exportar FICHERO o /perfiles CARPETA: dónde exportar.");
  if (arranque.exportacion.registro && !arranque.exportacion.conservar) return incorrecto("La opción /registro solo sirve junto a /conservar.");
  arranque.pagina = *fichero;
  return arranque;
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

