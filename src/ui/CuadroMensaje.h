// The program's own message box: its texts at any length, one "Aceptar" button.
#ifndef QUELMARO_UI_CUADROMENSAJE_H
#define QUELMARO_UI_CUADROMENSAJE_H

#include <windows.h>

#include <string>

#include "export/favorites.h"

// Titled by the kind ("Error" or "Información") with the kind's icon, centred on its owner's
// monitor and sized to show the whole text; Enter and Esc both press "Aceptar", Ctrl+C copies it
// as the system's box does, and its text is its static's, for screen readers.
void MostrarCuadroMensaje(HWND propietario, TipoMensaje tipo, const std::string& texto);

#endif
