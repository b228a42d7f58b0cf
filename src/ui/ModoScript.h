// The mode for scripts: an export, /perfiles or the usage, with no window.
#ifndef QUELMARO_UI_MODOSCRIPT_H
#define QUELMARO_UI_MODOSCRIPT_H

#include "ui/LineaOrdenes.h"

// Runs a start that shows no window (all but Ventana); its exit code.
int EjecutarSinVentana(const TArranque& arranque);

#endif
