// The Favorites tree whose IE order support/colmenas.py writes into its hives, and the page read
// back as the user saw it in IE's menu.
#ifndef QUELMARO_TESTS_ARBOL_IE_H
#define QUELMARO_TESTS_ARBOL_IE_H

#include <string>
#include <vector>

// Its own order in some folders, links before folders in one, files that are gone in another,
// nested folders each with their own, and the rest in IE's default order; made in `raiz`.
void ArbolIE(const std::string& raiz);

// What the user saw in IE's Favorites menu, as the page nests it.
extern const std::vector<std::string> kComoIE;

// The page's headings and links, indented by their depth, a '*' after the Favorites Bar.
std::vector<std::string> Esquema(const std::string& pagina);

// The page's text as UTF-8, from the code page it was written in (1252 here).
std::string Texto(const std::string& bytes);

#endif
