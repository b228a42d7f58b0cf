// The command line: an export for a script, the usage, or the window with what Explorer gave it.
#ifndef QUELMARO_UI_LINEAORDENES_H
#define QUELMARO_UI_LINEAORDENES_H

#include <optional>
#include <string>
#include <vector>

#include "export/exportacion.h"

// What the program is started to do.
struct TArranque {
  enum class TModo { Ventana, Exportar, Perfiles, Uso, UsoIncorrecto };
  TModo modo = TModo::Ventana;
  std::vector<std::string> elementos;  // Ventana: what was dropped on the program or chosen in Explorer
  std::string fichero;                 // Exportar: the page; Perfiles: the pages' folder
  TOpciones exportacion;               // Exportar: which Favorites, and what to keep of them; Perfiles: what to keep
  std::optional<std::string> desde;    // Perfiles: the folder of profiles, else this machine's
  std::string motivo;                  // UsoIncorrecto: what was wrong, in one line
};

// `linea` is the whole command line, the program's own name first, as GetCommandLineW gives it.
TArranque LeerLineaOrdenes(const wchar_t* linea);

// Runs a start that shows no window (all but Ventana); its exit code.
int EjecutarSinVentana(const TArranque& arranque);

#endif
