// The Favorites entry: one per shortcut and per folder, and the one order they are written in.
#ifndef QUELMARO_EXPORT_ENTRY_H
#define QUELMARO_EXPORT_ENTRY_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Strings are UTF-8; paths are relative to the Favorites root, backslash-separated.
struct TUrlRec {
  std::string Carpeta;  // the folder itself (folder entry) or the folder holding the shortcut
  std::string Nombre;   // empty for a folder entry; else the file name less "url" (the dot stays)
  std::string Url;      // the shortcut's target, empty for a folder entry
  std::int32_t Nivel = 0;

  bool EsCarpeta() const { return Nombre.empty(); }
};

// The system's ANSI code page, as far as the order needs it.
class IPaginaCodigos {
 public:
  virtual ~IPaginaCodigos() = default;
  // Appends the bytes of `c` and returns true, or returns false when the code page lacks it (a
  // best-fit stand-in does not count).
  virtual bool Bytes(char32_t c, std::string& bytes) const = 0;
};

// -1, 0 or 1. Ordinal, no case folding: a character the code page has counts as its bytes, one
// it lacks counts above every byte (by code point among themselves), and the backslash counts
// below everything, so that a folder's whole subtree sorts before a sibling whose name merely
// extends the folder's name.
int CompararUrl(const TUrlRec& a, const TUrlRec& b, const IPaginaCodigos& pagina);

void OrdenarUrls(std::vector<TUrlRec>& lista, const IPaginaCodigos& pagina);

// A byte string whose plain byte order is the order above.
std::string ClaveOrden(std::string_view texto, const IPaginaCodigos& pagina);

#endif
