// What a shortcut file's target reads as, whatever the file holds.
#include <gtest/gtest.h>

#include <string>

#include "export/recorrido.h"
#include "support/fixture.h"

namespace {

// Writes one shortcut per case into a fresh folder, walks that folder, and compares the address
// each entry came back with. Without a URL key inside an InternetShortcut section the address must
// read "no path", while the letter case of both names must not matter and a long target must
// arrive uncut.
TEST(Shortcut, TargetOfOddFiles) {
  const std::string long_url = "http://long/" + std::string(10000, 'q');
  const struct {
    const char* caso;
    std::string contenido;
    std::string url;
  } casos[] = {
      {"plain", Shortcut("http://a/"), "http://a/"},
      {"no key", "[InternetShortcut]\r\nIconIndex=0\r\n", "no path"},
      {"no section", "[DEFAULT]\r\nURL=http://default/\r\n", "no path"},
      {"empty", "", "no path"},
      {"garbage", std::string("\x00\xff\xfe[\x01\x02=\x03\r\n\x80\x81", 13), "no path"},
      {"long target", "[InternetShortcut]\r\nURL=" + long_url + "\r\n", long_url},
      {"case of names", "[internetshortcut]\r\nurl=http://lower/\r\n", "http://lower/"},
      {"no newline at end", "[InternetShortcut]\r\nURL=http://end/", "http://end/"},
      {"markup", "[InternetShortcut]\r\nURL=http://x/?a=\"1\"&b=<2>\r\n", "http://x/?a=\"1\"&b=<2>"},
  };
  const std::string root = NewTestFolder();
  int n = 0;
  for (const auto& c : casos) PutFile(root + "\\" + std::to_string(n++) + ".url", c.contenido);

  IEtapas etapas;
  const std::vector<TUrlRec> entradas = RecorrerCarpeta(root, etapas).entradas;
  ASSERT_EQ(entradas.size(), std::size(casos));
  for (const TUrlRec& e : entradas) {
    // The file's number is its case's index, so the walk may return entries in any order; stoi
    // stops at the dot a name keeps, as in "3.".
    const auto& c = casos[std::stoi(e.Nombre)];
    EXPECT_EQ(e.Url, c.url) << c.caso;
  }
}

}  // namespace
