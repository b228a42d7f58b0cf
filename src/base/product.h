// The texts the program's resources and its installer show, the maker's name and address, the
// product's description and the installer's facts, each written once: quelmaro.rc and the code
// take them from here, and scripts/release hands them to wixl (textos.wxi) and to LEEME.txt.
// Only #defines of string literals and of each other, which that script reads too.
#ifndef QUELMARO_BASE_PRODUCT_H
#define QUELMARO_BASE_PRODUCT_H

#define QUELMARO_TITLE "Quelmaro"
#define QUELMARO_MAKER "Brenvald"
#define QUELMARO_WEB "http://quelmaro.example"
#define QUELMARO_DESCRIPTION "Exporta los Favoritos de Internet Explorer a una página HTML de marcadores"

// The window, its hints, its save dialog and the message box.
#define QUELMARO_FILE_LABEL "Ruta y nombre de fichero HTML donde se exportarán"
#define QUELMARO_OPEN_OPTION "Abrir fichero tras la exportación"
#define QUELMARO_KEEP_OPTION "Conservar &orden, barra, fechas e iconos de IE"
#define QUELMARO_CONVERT_BUTTON "&Convertir"
#define QUELMARO_EXIT_BUTTON "&Salir"
#define QUELMARO_OK_BUTTON "Aceptar"
#define QUELMARO_YES_BUTTON "&Sí"
#define QUELMARO_NO_BUTTON "&No"
#define QUELMARO_FILE_HINT "Nombre del fichero donde se guardará el contenido de la carpeta Favoritos"
#define QUELMARO_BROWSE_HINT "Muestra una ventana de selección de fichero para la Exportación"
#define QUELMARO_OPEN_HINT "Abre el fichero HTML resultante de la exportación"
#define QUELMARO_KEEP_HINT \
  "Exporta los Favoritos como los mostraba Internet Explorer: en el orden que les dio el usuario, la barra de " \
  "Favoritos en la barra del navegador, con sus fechas y sus iconos"
#define QUELMARO_CONVERT_HINT "Convierte la lista de Favoritos a HTML en el fichero especificado"
#define QUELMARO_EXIT_HINT "Cierra este programa"
#define QUELMARO_DIALOG_TITLE "Fichero donde exportar Favoritos"
#define QUELMARO_DIALOG_FILTER "HTML (*.html)|*.html|Todos los archivos (*.*)|*.*"

// The installer's: where it records its folder, its upgrade codes (never to change: a later
// release finds an earlier one by them), Explorer's menu on folders, and its refusals.
#define QUELMARO_SUBKEY QUELMARO_MAKER "\\" QUELMARO_TITLE
#define QUELMARO_INSTALL_KEY "Software\\" QUELMARO_SUBKEY
#define QUELMARO_FOLDER_VALUE "InstallDir"
#define QUELMARO_UPGRADE_X64 "C0F48623-48C2-4D5F-A468-0A77324918DD"
#define QUELMARO_UPGRADE_X86 "6AB65656-61FA-413C-B020-B18953084E6A"
#define QUELMARO_FOLDER_VERB "Exportar Favoritos con Quelmaro"
#define QUELMARO_LATER_INSTALLED \
  "Ya está instalada una versión más reciente de Quelmaro. Para instalar esta, desinstale antes aquella."
#define QUELMARO_X64_INSTALLED \
  "Ya está instalada la versión de 64 bits de Quelmaro, la que corresponde a este equipo. Para instalar esta, desinstale antes aquella."

#endif
