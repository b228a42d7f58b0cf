// Runs the export command as the window would, saving to the file named on the command line and
// printing the boxes it would show. The browser import test exports with it.
#include <cstdio>
#include <exception>
#include <string>

#include "export/command.h"

namespace {

class ConsoleWindow final : public IVentanaExportacion {
 public:
  explicit ConsoleWindow(std::string file) : file_(std::move(file)) {}
  std::string TextoFichero() const override { return file_; }
  void Mensaje(TipoMensaje tipo, const std::string& texto) override {
    std::printf("%s: %s\n", tipo == TipoMensaje::Error ? "Error" : "Informacion", texto.c_str());
    failed = failed || tipo == TipoMensaje::Error;
  }
  void EnfocarFichero() override {}
  bool AbrirTrasExportar() const override { return false; }
  bool AbrirFichero(const std::string&) override { return false; }

  bool failed = false;

 private:
  std::string file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_page PAGE\n");
    return 2;
  }
  ConsoleWindow window(argv[1]);
  try {
    ExportarFavoritos(window);
  } catch (const std::exception& failure) {
    std::printf("Error: %s\n", failure.what());
    return 1;
  }
  return window.failed ? 1 : 0;
}
