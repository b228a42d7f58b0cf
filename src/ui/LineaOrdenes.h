// The command line: an export for a script, the usage, or the window with what Explorer gave it.
#ifndef QUELMARO_UI_LINEAORDENES_H
#define QUELMARO_UI_LINEAORDENES_H

#include <optional>
#include <string>
#include <vector>

// What the program is started to do.
struct Arranque {
  enum class Modo { Ventana, Exportar, Uso, UsoIncorrecto };
  Modo modo = Modo::Ventana;
  std::vector<std::string> elementos;  // Ventana: what was dropped on the program or chosen in Explorer
  std::string fichero;                 // Exportar: the page
  std::optional<std::string> carpeta;  // Exportar: the tree, else the registry's folder
  bool conservar = false;              // Exportar: IE's order, the Favorites Bar, dates and icons
  std::optional<std::string> registro; // Exportar: the registry hive that holds that order
  std::string motivo;                  // UsoIncorrecto: what was wrong, in one line
};

// `linea` is the whole command line, the program's own name first, as GetCommandLineW gives it.
Arranque LeerLineaOrdenes(const wchar_t* linea);

// Runs a start that shows no window (all but Ventana); its exit code.
int EjecutarSinVentana(const Arranque& arranque);

#endif
