// The work the main window runs beside it: a folder's check, an export up to its page's bytes, and
// that page's save. It owns all it touches: the window's thread sets it up and reads its result
// only after its end has come; between them, the count and the flag.
#ifndef QUELMARO_UI_TRABAJOVENTANA_H
#define QUELMARO_UI_TRABAJOVENTANA_H

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/origen.h"

struct TTrabajoVentana final : IEtapas {
  enum class TTipo { Comprobar, Preparar, Guardar };
  // `seguimiento` follows the work as it goes, on the work's thread.
  TTrabajoVentana(TTipo t, IEtapas* s) : tipo(t), seguimiento(s) {}

  void AccesoLeido() override;
  void Terminada(TEtapa etapa) override;
  bool Cancelada() const override { return cancelar.load(std::memory_order_relaxed); }

  // On its own thread.
  void Ejecutar();

  const TTipo tipo;
  IEtapas* const seguimiento;
  std::atomic<bool> cancelar{false};
  std::atomic<std::size_t> leidos{0};
  std::vector<std::string> elementos;   // Comprobar
  TOpciones opciones;                   // Preparar
  std::string fichero;                  // Preparar, Guardar: the page, as the file box named it
  std::shared_ptr<TExportacionPreparada> preparada = std::make_shared<TExportacionPreparada>();
  std::optional<std::string> motivo;    // Comprobar: why they can't be the source
  std::shared_ptr<TCarpetaDada> dada = std::make_shared<TCarpetaDada>();  // Comprobar: what the source stands for
  TGuardado guardado;                   // Guardar
  std::exception_ptr fallo;
  bool cancelada = false;
  std::string restos;                   // cancelled: a temporary page that could not be deleted
};

#endif
