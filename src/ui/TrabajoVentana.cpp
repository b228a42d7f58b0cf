// The window's work.
#include "ui/TrabajoVentana.h"

#include "export/source.h"

void TTrabajoVentana::AccesoLeido() {
  leidos.fetch_add(1, std::memory_order_relaxed);
  if (seguimiento != nullptr) seguimiento->AccesoLeido();
}

void TTrabajoVentana::Terminada(Etapa etapa) {
  if (seguimiento != nullptr) seguimiento->Terminada(etapa);
}

void TTrabajoVentana::Ejecutar() {
  try {
    switch (tipo) {
      case Tipo::Comprobar: motivo = MotivoOrigenInvalido(elementos, *this); break;
      case Tipo::Preparar: *preparada = PrepararExportacion(opciones, *this); break;
      case Tipo::Guardar: guardado = GenerarHtml(fichero, preparada->texto, *this); break;
    }
  } catch (const ExportacionCancelada& cancelacion) {
    cancelada = true;
    restos = cancelacion.restos;
  } catch (...) {
    fallo = std::current_exception();
  }
}
