// The texts only the window, its boxes and the mode for scripts' usage show.
#ifndef QUELMARO_UI_TEXTOS_H
#define QUELMARO_UI_TEXTOS_H

#include <cstddef>
#include <string>

#include "base/product.h"

// The message boxes' titles, by kind.
inline constexpr char kTituloError[] = "Error";
inline constexpr char kTituloInformacion[] = "Información";
inline constexpr char kTituloAdvertencia[] = "Advertencia";

// The mode for scripts' usage, a line each.
inline constexpr const char* kUso[] = {
    "Uso: Quelmaro.exe /exportar FICHERO [/carpeta CARPETA] [/conservar [/registro NTUSER.DAT]]",
    "     Quelmaro.exe /perfiles CARPETA [/desde RAIZ] [/conservar] [/red]",
    "Exporta los Favoritos de IE del usuario actual a FICHERO sin mostrar la ventana y escribe la ruta completa del "
    "fichero guardado.",
    "Con /carpeta, exporta en su lugar el árbol de Favoritos que hay en CARPETA: el perfil de otro usuario, una copia "
    "de seguridad o una carpeta de red.",
    "Con /conservar, la página conserva lo que mostraba Internet Explorer: el orden que el usuario dio a sus "
    "Favoritos, la barra de Favoritos, las fechas y los iconos. El orden se lee del registro del usuario actual o, "
    "para otra carpeta, del de su perfil (cargado, si el usuario tiene la sesión iniciada, o su NTUSER.DAT); "
    "/registro nombra otro.",
    "Con /perfiles, exporta los Favoritos de cada perfil de usuario de este equipo (con /desde, de cada perfil que hay "
    "en RAIZ: la carpeta Users o Documents and Settings de un disco antiguo o de una copia) a CARPETA, una página por "
    "perfil, y escribe allí el informe perfiles.csv. Crea CARPETA solo para SYSTEM y los administradores; si ya existe, "
    "ha de ser solo suya. Con /red, lee también los Favoritos que el registro de un usuario pone en la red; sin ella, "
    "no los lee ni llama a su servidor.",
    "Códigos de salida: 0 guardado, 1 no hay carpeta de Favoritos (o ningún perfil), 2 no se puede crear el fichero, "
    "3 otro fallo, 4 guardado sin lo que no se ha podido leer, 64 uso incorrecto; con /perfiles, el peor de todos.",
    "Sin argumentos, Quelmaro abre su ventana; con una carpeta como único argumento, la abre para exportar esa carpeta.",
};

// The window's line for a folder other than the registry's.
inline constexpr char kEtiquetaCarpeta[] = "Carpeta de Favoritos: ";

// The window while it works: how many shortcuts it has read, and that it checks a folder.
inline std::string MsgLeidos(std::size_t leidos) { return "Favoritos leídos:\n" + std::to_string(leidos); }
inline constexpr char kMsgComprobando[] = "Comprobando la carpeta...";
inline constexpr char kMsgGuardando[] = "Guardando la página...";

// The system could give the work no thread of its own.
inline constexpr char kMsgSinHilo[] =
    "Windows no ha podido poner en marcha el trabajo: le faltan recursos. Cierre algún programa y vuelva a intentarlo.";

// Asked before a page that holds no shortcut replaces an existing file.
inline std::string MsgReemplazarPorVacia(const std::string& fichero) {
  return "No se ha encontrado ningún Favorito que exportar. El fichero \"" + fichero +
         "\" ya existe: ¿desea reemplazarlo por una página sin Favoritos?";
}

#endif
