// The program started with arguments: the export without a window, for scripts.
#ifndef QUELMARO_UI_LINEAORDENES_H
#define QUELMARO_UI_LINEAORDENES_H

#include <optional>

// The exit code of the run that the command line asks for, or nothing when it has no arguments
// and the window is to start as usual.
std::optional<int> EjecutarLineaOrdenes();

#endif
