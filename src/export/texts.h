// The texts the user meets, and the maker's address.
#ifndef QUELMARO_EXPORT_TEXTS_H
#define QUELMARO_EXPORT_TEXTS_H

#include <string>

inline constexpr char kTitulo[] = "Quelmaro";
inline constexpr char kDireccionWeb[] = "http://quelmaro.example";

inline constexpr char kMsgNombreIncorrecto[] = "El nombre de archivo especificado para la exportación no es correcto.";
inline constexpr char kMsgExportada[] = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:";
inline constexpr char kMsgSinNavegador[] = "No se ha podido iniciar el Explorador de Internet.";
inline constexpr char kMsgRegistroSinFavoritos[] =
    "El registro del usuario actual no indica ninguna carpeta de Favoritos de IE.";

// The folder that was looked for, as a full path, and that it is not there (or is not a folder).
inline std::string MsgSinCarpeta(const std::string& ruta) {
  return "No se ha encontrado la carpeta de Favoritos \"" + ruta + "\".";
}

// What can't be the folder to export, dropped on the window or given to the program.
inline constexpr char kMsgVariosElementos[] =
    "Quelmaro exporta una sola carpeta de Favoritos cada vez: arrastre o elija solo una.";
inline std::string MsgNoEsCarpeta(const std::string& ruta) {
  return "\"" + ruta + "\" es un fichero, no una carpeta: arrastre o elija la carpeta de Favoritos.";
}
inline std::string MsgCarpetaIlegible(const std::string& ruta) {
  return "No se puede leer la carpeta \"" + ruta + "\": no tiene permiso para ver lo que contiene.";
}
inline std::string MsgSinAccesosDirectos(const std::string& ruta) {
  return "La carpeta \"" + ruta +
         "\" no contiene Favoritos de IE: no hay ningún acceso directo .url en ella ni en sus subcarpetas.";
}

// The window's line for a folder other than the registry's.
inline constexpr char kEtiquetaCarpeta[] = "Carpeta de Favoritos: ";

#endif
