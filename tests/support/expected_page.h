// The page's fixed header and footer lines, as tests expect them around a body.
#ifndef QUELMARO_TESTS_EXPECTED_PAGE_H
#define QUELMARO_TESTS_EXPECTED_PAGE_H

#include <string>
#include <vector>

#include "export/textos.h"
#include "ui/Textos.h"

// Gives the lines around a test's body: the header opens the outer list and the footer closes it,
// so a body must balance its own lists. The date must equal the page's, and charset changes only
// the META line.
inline std::vector<std::string> ExpectedHeader(const std::string& date, const std::string& charset = "windows-1252") {
  return {"FAVORITOS EXPORTADOS " + date,
          "",
          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset + "\">",
          "<TITLE>Favoritos exportados (Quelmaro)</TITLE>",
          "<H1></H1>",
          "",
          "<DL><P>"};
}

inline std::vector<std::string> ExpectedFooter() {
  return {"<br><br><br>", std::string("Por <a href=\"") + kDireccionWeb + "\">Quelmaro</a>", "</DL><P>"};
}

#endif
