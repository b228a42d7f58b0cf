// The Favorites entry: one per shortcut and per folder, and the one order they are written in.
#ifndef QUELMARO_EXPORT_ENTRY_H
#define QUELMARO_EXPORT_ENTRY_H

#include <cstdint>
#include <string>
#include <vector>

// Strings are ANSI code page bytes; paths are relative to the Favorites root, backslash-separated.
struct TUrlRec {
  std::string Carpeta;  // the folder itself (folder entry) or the folder holding the shortcut
  std::string Nombre;   // empty for a folder entry; else the file name less "url" (the dot stays)
  std::string Url;      // the shortcut's target, empty for a folder entry
  std::int32_t Nivel = 0;

  bool EsCarpeta() const { return Nombre.empty(); }
};

// -1, 0 or 1. Ordinal bytes, no case folding, with the backslash below every other byte so that a
// folder's whole subtree sorts before a sibling whose name merely extends the folder's name.
int CompararUrl(const TUrlRec& a, const TUrlRec& b);

void OrdenarUrls(std::vector<TUrlRec>& lista);

#endif
