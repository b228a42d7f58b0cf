// The edge between the program's UTF-8 strings and the system's UTF-16 and ANSI code page.
#ifndef QUELMARO_PLATFORM_TEXT_H
#define QUELMARO_PLATFORM_TEXT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"

// Both round-trip any UTF-16, unpaired surrogates included, so every file name can be reopened.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// Whether two texts are the same without regard to case, as Windows compares file names and
// the names of an INI file.
bool SameText(std::wstring_view a, std::wstring_view b);
// The same of UTF-16 as the portable readers hold it.
bool SameText(std::u16string_view a, std::u16string_view b);
// The order of two names as the file system and the registry compare them (CompareStringOrdinal,
// without regard to case): below zero, zero or above; a CompareNamesFn.
int CompareNames(std::u16string_view a, std::u16string_view b);

// The system's ANSI code page; answers from a table it fills as characters come up.
class AnsiCodePage final : public ICodePage {
 public:
  AnsiCodePage();
  bool Bytes(char32_t c, std::string& bytes) const override;

 private:
  unsigned number_;
  // Per BMP character: 0 not asked yet, kLacking, else the byte count in the top byte and the
  // bytes (at most three) below it.
  mutable std::vector<std::uint32_t> known_;
};

// `text` in the ANSI code page, when every character has its own bytes there (no substitution,
// no best fit); nothing otherwise. Converted a character at a time and in place, so that a page of
// many megabytes never stands in memory twice, nor as UTF-16.
std::optional<std::string> ToAnsi(std::string text);

// Text in code page `code_page` (CP_ACP, CP_UTF8...) as UTF-16; empty where it converts to none.
std::wstring WideFrom(std::string_view bytes, unsigned code_page);

// Text in the system's ANSI code page, as UTF-8.
std::string FromAnsi(std::string_view ansi);

// The language a user's names sort in: `name` (his LocaleName, "es-ES") where Windows knows it,
// else this machine's default, never this program's user's.
std::wstring SortLocale(const std::string& name);
// A key whose plain byte order is the order in which Windows sorts names in `locale` (a
// SortLocale), digits as numbers as Explorer sorts them: case and accents don't scatter names.
std::string SortKey(std::string_view text, const std::wstring& locale);

// Text a program wrote as UTF-7 (shortcuts do, for targets outside the ANSI code page).
std::string FromUtf7(std::string_view utf7);

#endif
