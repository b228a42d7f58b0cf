// The command line: what the program is started to do, read from its arguments.
#ifndef QUELMARO_UI_LINEAORDENES_H
#define QUELMARO_UI_LINEAORDENES_H

#include <optional>
#include <string>
#include <vector>

#include "export/exportacion.h"

struct TArranque {
  enum class TModo { Ventana, Exportar, Perfiles, Uso, UsoIncorrecto };
  TModo modo = TModo::Ventana;
  std::vector<std::string> elementos;  // Ventana: what was dropped on the program or chosen in Explorer
  std::string pagina;                  // Exportar: the page's file
  std::string carpetaPaginas;          // Perfiles: the folder of the pages and the report
  TOpciones exportacion;               // Exportar: which Favorites, and what to keep of them; Perfiles: what to keep
  std::optional<std::string> desde;    // Perfiles: the folder of profiles, else this machine's
  bool red = false;                    // Perfiles: Favorites on the network are read too
  std::string motivo;                  // UsoIncorrecto: what was wrong, in one line
};

// `linea` is the whole command line, the program's own name first, as GetCommandLineW gives it.
TArranque LeerLineaOrdenes(const wchar_t* linea);

#endif
