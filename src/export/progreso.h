// Following an export as it goes: its steps as each ends, each shortcut read, and whether to stop.
#ifndef QUELMARO_EXPORT_PROGRESO_H
#define QUELMARO_EXPORT_PROGRESO_H

#include <string>

// The export's steps, as each one ends; the benchmark times them by these.
enum class TEtapa { Recorrido, Orden, Pagina, Guardado };

// As it stands, it follows nothing and never stops.
class IEtapas {
 public:
  virtual ~IEtapas() = default;
  virtual void Terminada(TEtapa) {}
  virtual void AccesoLeido() {}
  // True once the user asked to stop: the walk ends at its next item, the save before it
  // replaces anything.
  virtual bool Cancelada() const { return false; }
};

// The export was stopped by the user before anything was replaced; `restos` names a temporary page
// that could not be deleted, where one stays.
struct EExportacionCancelada {
  std::string restos{};
};

#endif
