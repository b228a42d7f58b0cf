// The bookmark page: nested definition lists of folder headings and links, as lines of UTF-8.
#ifndef QUELMARO_EXPORT_PAGINA_H
#define QUELMARO_EXPORT_PAGINA_H

#include <string>
#include <vector>

#include "export/entrada.h"

// What the page takes from the world outside the entries.
struct TDatosPagina {
  std::string fecha;            // today in the user's short date format
  std::string juegoCaracteres;  // web name of the encoding the file will be written in
  std::string direccionWeb;     // the maker's address, linked in the footer
};

// The file's text: every line followed by CR LF.
std::string EscribirPagina(const TListaUrl& lista, const TDatosPagina& datos);

// Its lines, without line ends.
std::vector<std::string> ConstruirPagina(const TListaUrl& lista, const TDatosPagina& datos);

// Lines joined as the page's file has them: every line followed by CR LF.
std::string UnirLineas(const std::vector<std::string>& lineas);

// "windows-1252", "shift_jis", ...: the name browsers know an ANSI code page by.
std::string NombreJuegoCaracteres(unsigned paginaCodigos);

#endif
