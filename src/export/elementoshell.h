// A shell item of the file system (a file's or a folder's), as an Order value holds one for each
// item of a folder: its long name and its 8.3 name, in the layout of the Windows that wrote it.
// Includes no windows.h: the ANSI code page of the system that wrote it is passed in.
#ifndef QUELMARO_EXPORT_ELEMENTOSHELL_H
#define QUELMARO_EXPORT_ELEMENTOSHELL_H

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Text in the ANSI code page of the system that wrote the item, as UTF-8.
using TDesdeAnsiFn = std::function<std::string(std::string_view)>;

// UTF-8; either may be empty.
struct TNombresElemento {
  std::string largo;  // the long name, from the item's extension block, or its only name
  std::string corto;  // the 8.3 name
};

// The names of the shell item `item` (its own size first, as a list holds it): before XP both in
// the item, from XP on the 8.3 name in the item and the long one in its extension block (versions
// 3, 7, 8 and 9; another version names the item by its 8.3 name alone). An item of another class
// names nothing, and gives empty names. Nothing when the item is damaged; no byte past `item` is
// read.
std::optional<TNombresElemento> LeerElementoShell(std::string_view item, const TDesdeAnsiFn& desdeAnsi);

#endif
