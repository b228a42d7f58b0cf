// The mode for scripts.
#include "ui/ModoScript.h"

#include <exception>

#include "export/explicacion.h"
#include "export/exportacion.h"
#include "platform/console.h"
#include "platform/path.h"
#include "ui/CodigosSalida.h"
#include "ui/ModoPerfiles.h"
#include "ui/Uso.h"

// Turns a start's mode into the process's exit code: the usage and /perfiles return from the first
// switch, while an export runs against a console object in the window's place, and its result
// picks the code.
int EjecutarSinVentana(const TArranque& arranque) {
  switch (arranque.modo) {
    // WinMain keeps this mode for itself; passed here, it would go on to the export below.
    case TArranque::TModo::Ventana: break;
    case TArranque::TModo::Uso: EscribirUso({}); return kGuardada;
    case TArranque::TModo::UsoIncorrecto: EscribirUso(arranque.motivo); return kUsoIncorrecto;
    case TArranque::TModo::Perfiles: return EjecutarPerfiles(arranque);
    case TArranque::TModo::Exportar: break;
  }
  TConsolaExportacion ventana(arranque.pagina);
  try {
    const TResultadoExportacion resultado = Exportar(ventana, arranque.exportacion);
    switch (resultado) {
      case TResultadoExportacion::Guardada:
      case TResultadoExportacion::GuardadaIncompleta:
        WriteLine(StandardStream::Output, FullPath(ventana.TextoFichero()));
        // An incomplete page was still saved, so its path is printed too and only the code
        // differs.
        return resultado == TResultadoExportacion::Guardada ? kGuardada : kIncompleta;
      case TResultadoExportacion::SinFavoritos: return kSinFavoritos;
      case TResultadoExportacion::NombreIncorrecto: return kNombreIncorrecto;
    }
  } catch (const std::exception& fallo) {
    WriteLine(StandardStream::Error, ExplicarExcepcion(fallo));
  }
  // After an exception, already explained on the error stream.
  return kOtroFallo;
}
