// The program's own message box: its texts at any length, one "Aceptar" button or "Sí" and "No".
#ifndef QUELMARO_UI_CUADROMENSAJE_H
#define QUELMARO_UI_CUADROMENSAJE_H

#include <windows.h>

#include <string>

#include "export/ventana.h"

// How the window shows its boxes; tests record them instead.
class IDialogos {
 public:
  virtual ~IDialogos() = default;
  virtual void Mensaje(HWND owner, TTipoMensaje tipo, const std::string& texto) = 0;
  virtual void ErrorEstandar(HWND owner, const std::string& texto) = 0;
  // A question whose default answer is no.
  virtual bool Preguntar(HWND owner, const std::string& texto) = 0;
};

IDialogos& DialogosDelSistema();

// Titled by the kind ("Error" or "Información") with the kind's icon, centred on its owner's
// monitor and sized to show the whole text; Enter and Esc both press "Aceptar", Ctrl+C copies it
// as the system's box does, and its text is its static's, for screen readers.
void MostrarCuadroMensaje(HWND propietario, TTipoMensaje tipo, const std::string& texto);

// The same box as a warning that asks: "Sí" and "No", "No" the default and Esc's answer. True
// for "Sí".
bool PreguntarCuadroMensaje(HWND propietario, const std::string& texto);

#endif
