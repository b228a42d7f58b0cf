// The export with the choice to keep what IE showed, its favicons read from files beside the
// shortcuts ("Buscador.url.favicon") through the walk's seam, as Wine keeps no streams: the page a
// browser test imports.
//   exportar_iconos.exe FAVORITES PAGE
#include <cstdio>
#include <optional>
#include <string>

#include "export/exportacion.h"
#include "platform/com.h"
#include "support/favicons.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: exportar_iconos FAVORITES PAGE\n");
    return 2;
  }
  const ComApartment com;
  const FaviconsAlLado alLado;
  TOpciones opciones;
  opciones.carpeta = argv[1];
  opciones.conservar = true;
  opciones.favicons = &alLado;
  TConsolaExportacion ventana(argv[2]);
  return Exportar(ventana, opciones) == TResultadoExportacion::Guardada ? 0 : 1;
}
