// "Order" values as Internet Explorer writes them, for the tests' own folders: a shell item per
// entry in the layout of the Windows version chosen, and the records around them.
#ifndef QUELMARO_TESTS_ORDEN_IE_H
#define QUELMARO_TESTS_ORDEN_IE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The Windows that wrote a shell item: its extension block's version, or none before XP.
enum class Windows { AntesDeXP = 0, XP = 3, Vista = 7, Siete = 8, Diez = 9 };

// The shell item of a file (or folder) whose long name is `largo` (UTF-8) and 8.3 name `corto`
// (ASCII). Before XP the item holds both names and no extension block.
std::string ItemDeFichero(const std::string& largo, const std::string& corto, bool carpeta, Windows windows);

// The value of records {size, sort index, shell item list}, after the header whose count stands at
// byte 16.
std::string ValorOrden(const std::vector<std::pair<std::uint32_t, std::string>>& items);

// ANSI text read as Latin-1, the code page 1252's letters, as UTF-8: the tests' stand-in for the
// system's ANSI code page.
std::string Latin1(std::string_view ansi);

// The tests' stand-in for how Windows compares file and key names (CompareNames): ASCII's and
// Latin-1's letters without regard to case, enough for their names.
int CompararNombres(std::u16string_view a, std::u16string_view b);

#endif
