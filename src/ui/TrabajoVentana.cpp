// The window's work.
#include "ui/TrabajoVentana.h"

#include "export/origen.h"

// Runs one of the window's three jobs, passing itself along as the listener for progress and
// cancellation, and leaves the result or the failure in its own fields.
void TTrabajoVentana::AccesoLeido() {
  leidos.fetch_add(1, std::memory_order_relaxed);
  if (seguimiento != nullptr) seguimiento->AccesoLeido();
}

void TTrabajoVentana::Terminada(TEtapa etapa) {
  if (seguimiento != nullptr) seguimiento->Terminada(etapa);
}

void TTrabajoVentana::Ejecutar() {
  try {
    switch (tipo) {
      case TTipo::Comprobar: motivo = MotivoOrigenInvalido(elementos, *this, *dada); break;
      case TTipo::Preparar: *preparada = PrepararExportacion(opciones, *this); break;
      // The page a Preparar job filled, shared with this one.
      case TTipo::Guardar: guardado = GenerarHtml(fichero, preparada->texto, *this); break;
    }
  } catch (const EExportacionCancelada& cancelacion) {
    cancelada = true;
    restos = cancelacion.restos;
  } catch (...) {
    // Kept for Terminado, which rethrows it on the window's thread.
    fallo = std::current_exception();
  }
}
