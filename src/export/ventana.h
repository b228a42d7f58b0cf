// What an export needs from the window it runs in: the file it saves to, its messages, and the
// page opened afterwards.
#ifndef QUELMARO_EXPORT_VENTANA_H
#define QUELMARO_EXPORT_VENTANA_H

#include <string>
#include <vector>

#include "export/progreso.h"
#include "export/recorrido.h"

enum class TTipoMensaje { Error, Informacion, Advertencia };

class IVentanaExportacion : public IEtapas {
 public:
  virtual std::string TextoFichero() const = 0;
  virtual void Mensaje(TTipoMensaje tipo, const std::string& texto) = 0;
  virtual void EnfocarFichero() = 0;
  virtual bool AbrirTrasExportar() const = 0;
  // Hands the file to the shell; false when the shell could not open it.
  virtual bool AbrirFichero(const std::string& fichero) = 0;
  // The page's name can't be created; `causa` says why, whole. A window tells its own sentence
  // and the cause below it, and puts the focus in the file box.
  virtual void FicheroIncorrecto(const std::string& causa);
  // The page was saved without what `ilegibles` names: a warning in place of the success message.
  virtual void GuardadaIncompleta(const std::vector<TIlegible>& ilegibles);
};

#endif
