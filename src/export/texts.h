// Every text the user meets, the maker's name and address and the product's description, each
// written once: the program takes them from the constants below, its resources (quelmaro.rc
// includes this file) and the installer (scripts/release reads these #defines for wixl) from the
// macros, and LEEME.txt gets the address the same way.
#ifndef QUELMARO_EXPORT_TEXTS_H
#define QUELMARO_EXPORT_TEXTS_H

#define QUELMARO_TITULO "Quelmaro"
#define QUELMARO_FABRICANTE "Brenvald"
#define QUELMARO_WEB "http://quelmaro.example"
#define QUELMARO_DESCRIPCION "Exporta los Favoritos de Internet Explorer a una página HTML de marcadores"

// The window, its hints, its save dialog and the message box.
#define QUELMARO_ETIQUETA_FICHERO "Ruta y nombre de fichero HTML donde se exportarán"
#define QUELMARO_OPCION_ABRIR "Abrir fichero tras la exportación"
#define QUELMARO_BOTON_CONVERTIR "&Convertir"
#define QUELMARO_BOTON_SALIR "&Salir"
#define QUELMARO_BOTON_ACEPTAR "Aceptar"
#define QUELMARO_AYUDA_FICHERO "Nombre del fichero donde se guardará el contenido de la carpeta Favoritos"
#define QUELMARO_AYUDA_SELECCIONAR "Muestra una ventana de selección de fichero para la Exportación"
#define QUELMARO_AYUDA_ABRIR "Abre el fichero HTML resultante de la exportación"
#define QUELMARO_AYUDA_CONVERTIR "Convierte la lista de Favoritos a HTML en el fichero especificado"
#define QUELMARO_AYUDA_SALIR "Cierra este programa"
#define QUELMARO_TITULO_DIALOGO "Fichero donde exportar Favoritos"
#define QUELMARO_FILTRO_DIALOGO "HTML (*.html)|*.html|Todos los archivos (*.*)|*.*"

// The installer's: Explorer's menu on folders, and its refusals.
#define QUELMARO_VERBO_CARPETA "Exportar Favoritos con Quelmaro"
#define QUELMARO_HAY_OTRA_POSTERIOR \
  "Ya está instalada una versión más reciente de Quelmaro. Para instalar esta, desinstale antes aquella."
#define QUELMARO_HAY_LA_DE_64_BITS \
  "Ya está instalada la versión de 64 bits de Quelmaro, la que corresponde a este equipo. Para instalar esta, desinstale antes aquella."

#ifndef RC_INVOKED
#include <string>
#include <vector>

#include "export/favorites.h"

inline constexpr char kTitulo[] = QUELMARO_TITULO;
inline constexpr char kDireccionWeb[] = QUELMARO_WEB;
inline constexpr char kTituloError[] = "Error";
inline constexpr char kTituloInformacion[] = "Información";
inline constexpr char kTituloAdvertencia[] = "Advertencia";

// The mode for scripts' usage, a line each.
inline constexpr const char* kUso[] = {
    "Uso: Quelmaro.exe /exportar FICHERO [/carpeta CARPETA]",
    "Exporta los Favoritos de IE del usuario actual a FICHERO sin mostrar la ventana y escribe la ruta completa del "
    "fichero guardado.",
    "Con /carpeta, exporta en su lugar el árbol de Favoritos que hay en CARPETA: el perfil de otro usuario, una copia "
    "de seguridad o una carpeta de red.",
    "Códigos de salida: 0 guardado, 1 no hay carpeta de Favoritos, 2 no se puede crear el fichero, 3 otro fallo, "
    "4 guardado sin lo que no se ha podido leer, 64 uso incorrecto.",
    "Sin argumentos, Quelmaro abre su ventana; con una carpeta como único argumento, la abre para exportar esa carpeta.",
};

inline constexpr char kMsgNombreIncorrecto[] = "El nombre de archivo especificado para la exportación no es correcto.";
inline constexpr char kMsgExportada[] = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:";
inline constexpr char kMsgSinNavegador[] = "No se ha podido iniciar el Explorador de Internet.";
inline constexpr char kMsgRegistroSinFavoritos[] =
    "El registro del usuario actual no indica ninguna carpeta de Favoritos de IE.";

// The folder that was looked for, as a full path, and that it is not there (or is not a folder).
inline std::string MsgSinCarpeta(const std::string& ruta) {
  return "No se ha encontrado la carpeta de Favoritos \"" + ruta + "\".";
}

inline std::string MsgCarpetaEsFichero(const std::string& ruta) {
  return "\"" + ruta + "\" es un fichero, no una carpeta de Favoritos.";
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

// What the walk could not read: a folder's contents are missing from the page, a shortcut is on
// it without its address.
inline std::string MsgIlegible(const TIlegible& ilegible) {
  return (ilegible.carpeta ? "la carpeta \"" : "el acceso directo \"") + ilegible.ruta + "\"";
}
inline std::string MsgLineaIlegible(const TIlegible& ilegible) {
  return "No se ha podido leer " + MsgIlegible(ilegible) +
         (ilegible.carpeta ? ": lo que contiene falta en la página." : ": está en la página sin su dirección.");
}
// The window's warning in place of the success message: the page was saved, and the first ten
// of what could not be read, and how many more.
inline std::string MsgExportadaIncompleta(const std::string& fichero, const std::vector<TIlegible>& ilegibles) {
  constexpr std::size_t kNombrados = 10;
  std::string texto = "La carpeta de Favoritos de IE ha sido exportada al fichero:" + fichero +
                      "\n\nPero no se ha podido leer lo siguiente (de una carpeta falta en la página lo que contiene; "
                      "un acceso directo está en ella sin su dirección):";
  for (std::size_t i = 0; i < ilegibles.size() && i < kNombrados; ++i) texto += "\n" + MsgIlegible(ilegibles[i]);
  if (ilegibles.size() > kNombrados) texto += "\ny " + std::to_string(ilegibles.size() - kNombrados) + " más.";
  return texto;
}
// Asked before a page that holds no shortcut replaces an existing file.
inline std::string MsgReemplazarPorVacia(const std::string& fichero) {
  return "No se ha encontrado ningún Favorito que exportar. El fichero \"" + fichero +
         "\" ya existe: ¿desea reemplazarlo por una página sin Favoritos?";
}

// The window while it works: how many shortcuts it has read, and that it checks a folder.
inline std::string MsgLeidos(std::size_t leidos) { return "Favoritos leídos:\n" + std::to_string(leidos); }
inline constexpr char kMsgComprobando[] = "Comprobando la carpeta...";

// The window's line for a folder other than the registry's.
inline constexpr char kEtiquetaCarpeta[] = "Carpeta de Favoritos: ";

#endif  // RC_INVOKED

#endif
