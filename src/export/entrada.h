// The Favorites entry: one per shortcut and per folder, and the one order they are written in.
#ifndef QUELMARO_EXPORT_ENTRADA_H
#define QUELMARO_EXPORT_ENTRADA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"

// Strings are UTF-8; paths are relative to the Favorites root, backslash-separated.
struct TUrlRec {
  std::string Carpeta;  // the folder itself (folder entry) or the folder holding the shortcut
  std::string Nombre;   // empty for a folder entry; else the file name less "url" (the dot stays)
  std::string Url;      // the shortcut's target, empty for a folder entry
  std::int32_t Nivel = 0;
  // What Internet Explorer showed of it, where the export keeps that; else empty. Times in seconds
  // since 1970, 0 where unknown.
  std::int64_t Creado = 0, Modificado = 0;
  std::string Icono{};     // the icon's image, as a data: URL
  std::string IconoUri{};  // where the icon came from, an http(s) address
  bool Barra = false;    // the folder IE showed as its Favorites Bar

  bool EsCarpeta() const { return Nombre.empty(); }
  // What a user reads of a shortcut: its file name less the extension, the dot too.
  std::string_view NombreMostrado() const { return std::string_view(Nombre).substr(0, Nombre.empty() ? 0 : Nombre.size() - 1); }
};

// The entries of one export in one order: the one of ClaveOrden, or another that keeps each folder's
// entries together after it. It is made only by sorting, so whatever takes one never needs to sort
// first.
class TListaUrl {
 public:
  TListaUrl() = default;
  TListaUrl(std::vector<TUrlRec> entradas, const ICodePage& pagina);
  // In the order of the keys beside the entries, one each at the same position, compared part by
  // part: an entry whose key begins another's comes first.
  using TClave = std::vector<std::string>;
  TListaUrl(std::vector<TUrlRec> entradas, std::vector<TClave> claves);

  const std::vector<TUrlRec>& Entradas() const { return entradas_; }
  std::vector<TUrlRec>::const_iterator begin() const { return entradas_.begin(); }
  std::vector<TUrlRec>::const_iterator end() const { return entradas_.end(); }
  std::size_t size() const { return entradas_.size(); }

 private:
  std::vector<TUrlRec> entradas_;
};

// A byte string whose plain byte order is the entries' one order, of a folder path or a name:
// ordinal, no case folding. A character the code page has counts as its bytes, one it lacks counts
// above every byte (by code point among themselves), and the backslash counts below everything,
// so that a folder's whole subtree sorts before a sibling whose name merely extends the folder's
// name. Entries compare by their folder's key, then by their name's.
std::string ClaveOrden(std::string_view texto, const ICodePage& pagina);

#endif
