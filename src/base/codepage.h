// What the entry order asks of an ANSI code page; the system's answers it on Windows, a table in
// the portable tests.
#ifndef QUELMARO_BASE_CODEPAGE_H
#define QUELMARO_BASE_CODEPAGE_H

#include <string>

class ICodePage {
 public:
  virtual ~ICodePage() = default;
  // Appends the bytes of `c` and returns true, or returns false when the code page lacks it (a
  // best-fit stand-in does not count).
  virtual bool Bytes(char32_t c, std::string& bytes) const = 0;
};

#endif
