// Export without a window.
#include "ui/LineaOrdenes.h"

#include <windows.h>
#include <shellapi.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "export/command.h"
#include "platform/console.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace {

constexpr int kGuardada = 0;
constexpr int kSinFavoritos = 1;
constexpr int kNombreIncorrecto = 2;
constexpr int kOtroFallo = 3;
constexpr int kUsoIncorrecto = 64;

const char* const kUso[] = {
    "Uso: Quelmaro.exe /exportar FICHERO",
    "Exporta los Favoritos de IE del usuario actual a FICHERO sin mostrar la ventana y escribe la ruta completa del "
    "fichero guardado.",
    "Códigos de salida: 0 guardado, 1 no hay carpeta de Favoritos, 2 no se puede crear el fichero, 3 otro fallo, "
    "64 uso incorrecto.",
    "Sin argumentos, Quelmaro abre su ventana.",
};

void EscribirUso(StandardStream flujo) {
  for (const char* linea : kUso) WriteLine(flujo, linea);
}

// The export's messages go to standard error; the success message is left out, since standard
// output names the saved file.
class VentanaConsola final : public IVentanaExportacion {
 public:
  explicit VentanaConsola(std::string fichero) : fichero_(std::move(fichero)) {}
  std::string TextoFichero() const override { return fichero_; }
  void Mensaje(TipoMensaje tipo, const std::string& texto) override {
    if (tipo == TipoMensaje::Error) WriteLine(StandardStream::Error, texto);
  }
  void EnfocarFichero() override {}
  bool AbrirTrasExportar() const override { return false; }
  bool AbrirFichero(const std::string&) override { return false; }

 private:
  std::string fichero_;
};

// "/exportar", "-EXPORTAR", "/?" ...
bool EsOpcion(const std::wstring& argumento, const std::wstring& nombre) {
  return argumento.size() == nombre.size() + 1 && (argumento[0] == L'/' || argumento[0] == L'-') &&
         CompareStringOrdinal(argumento.c_str() + 1, static_cast<int>(nombre.size()), nombre.c_str(),
                              static_cast<int>(nombre.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> Argumentos() {
  int cuenta = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> lista(CommandLineToArgvW(GetCommandLineW(), &cuenta), &LocalFree);
  if (!lista) return {};
  return std::vector<std::wstring>(lista.get(), lista.get() + cuenta);
}

}  // namespace

std::optional<int> EjecutarLineaOrdenes() {
  const std::vector<std::wstring> argumentos = Argumentos();
  if (argumentos.size() <= 1) return std::nullopt;
  if (argumentos.size() == 2 && EsOpcion(argumentos[1], L"?")) {
    EscribirUso(StandardStream::Output);
    return kGuardada;
  }
  if (argumentos.size() != 3 || !EsOpcion(argumentos[1], L"exportar")) {
    EscribirUso(StandardStream::Error);
    return kUsoIncorrecto;
  }

  VentanaConsola ventana(Utf8(argumentos[2]));
  try {
    switch (Exportar(ventana)) {
      case ResultadoExportacion::Guardada:
        WriteLine(StandardStream::Output, FullPath(ventana.TextoFichero()));
        return kGuardada;
      case ResultadoExportacion::SinFavoritos: return kSinFavoritos;
      case ResultadoExportacion::NombreIncorrecto: return kNombreIncorrecto;
    }
  } catch (const std::exception& fallo) {
    WriteLine(StandardStream::Error, WithClosingPeriod(fallo.what()));
  }
  return kOtroFallo;
}
