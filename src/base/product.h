// The texts the program's resources and its installer show, the maker's name and address, the
// product's description and the installer's facts, each written once: quelmaro.rc and the code
// take them from here, and scripts/release hands them to wixl (textos.wxi) and to LEEME.txt.
// Only #defines of string literals and of each other, which that script reads too.
#ifndef QUELMARO_BASE_PRODUCT_H
#define QUELMARO_BASE_PRODUCT_H

#define QUELMARO_TITULO "Quelmaro"
#define QUELMARO_FABRICANTE "Brenvald"
#define QUELMARO_WEB "http://quelmaro.example"
#define QUELMARO_DESCRIPCION "Exporta los Favoritos de Internet Explorer a una página HTML de marcadores"

// The window, its hints, its save dialog and the message box.
#define QUELMARO_ETIQUETA_FICHERO "Ruta y nombre de fichero HTML donde se exportarán"
#define QUELMARO_OPCION_ABRIR "Abrir fichero tras la exportación"
#define QUELMARO_OPCION_CONSERVAR "Conservar &orden, barra, fechas e iconos de IE"
#define QUELMARO_BOTON_CONVERTIR "&Convertir"
#define QUELMARO_BOTON_SALIR "&Salir"
#define QUELMARO_BOTON_ACEPTAR "Aceptar"
#define QUELMARO_BOTON_SI "&Sí"
#define QUELMARO_BOTON_NO "&No"
#define QUELMARO_AYUDA_FICHERO "Nombre del fichero donde se guardará el contenido de la carpeta Favoritos"
#define QUELMARO_AYUDA_SELECCIONAR "Muestra una ventana de selección de fichero para la Exportación"
#define QUELMARO_AYUDA_ABRIR "Abre el fichero HTML resultante de la exportación"
#define QUELMARO_AYUDA_CONSERVAR \
  "Exporta los Favoritos como los mostraba Internet Explorer: en el orden que les dio el usuario, la barra de " \
  "Favoritos en la barra del navegador, con sus fechas y sus iconos"
#define QUELMARO_AYUDA_CONVERTIR "Convierte la lista de Favoritos a HTML en el fichero especificado"
#define QUELMARO_AYUDA_SALIR "Cierra este programa"
#define QUELMARO_TITULO_DIALOGO "Fichero donde exportar Favoritos"
#define QUELMARO_FILTRO_DIALOGO "HTML (*.html)|*.html|Todos los archivos (*.*)|*.*"

// The installer's: where it records its folder, its upgrade codes (never to change: a later
// release finds an earlier one by them), Explorer's menu on folders, and its refusals.
#define QUELMARO_SUBCLAVE QUELMARO_FABRICANTE "\\" QUELMARO_TITULO
#define QUELMARO_CLAVE_INSTALACION "Software\\" QUELMARO_SUBCLAVE
#define QUELMARO_VALOR_CARPETA "InstallDir"
#define QUELMARO_ACTUALIZACION_X64 "C0F48623-48C2-4D5F-A468-0A77324918DD"
#define QUELMARO_ACTUALIZACION_X86 "6AB65656-61FA-413C-B020-B18953084E6A"
#define QUELMARO_VERBO_CARPETA "Exportar Favoritos con Quelmaro"
#define QUELMARO_HAY_OTRA_POSTERIOR \
  "Ya está instalada una versión más reciente de Quelmaro. Para instalar esta, desinstale antes aquella."
#define QUELMARO_HAY_LA_DE_64_BITS \
  "Ya está instalada la versión de 64 bits de Quelmaro, la que corresponde a este equipo. Para instalar esta, desinstale antes aquella."

#endif
