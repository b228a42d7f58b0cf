// Page lines: header, nesting of lists, escaping and footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/pagina.h"
#include "support/cp1252.h"
#include "support/expected_page.h"

namespace {

using Lineas = std::vector<std::string>;

// The date must be the one Cabecera passes to ExpectedHeader, or the header check in Cuerpo fails
// for every test that uses it.
const TDatosPagina kDatos{"14/12/2025", "windows-1252", kDireccionWeb};

// A folder entry has an empty name and target, and its level is its own depth: "News" is 1,
// "News\Local" is 2.
TUrlRec Carpeta(const std::string& ruta, int nivel) { return {ruta, "", "", nivel}; }
// Here ruta is the folder that holds the link, empty for the root, so the level is that folder's
// depth plus one. The name ends in a dot, which the page leaves out: "a." is shown as "a".
TUrlRec Enlace(const std::string& ruta, const std::string& nombre, const std::string& url, int nivel) {
  return {ruta, nombre, url, nivel};
}

Lineas Cabecera() { return ExpectedHeader("14/12/2025"); }
Lineas Pie() { return ExpectedFooter(); }

// The body alone, as the page writer lays it out between header and footer.
Lineas Cuerpo(const std::vector<TUrlRec>& lista) {
  // The entries pass through TListaUrl first, so the body follows that list's order, which need
  // not be the order a test gives them in.
  Lineas todas = ConstruirPagina(TListaUrl(lista, PaginaCodigos1252()), kDatos);
  const Lineas cabecera = Cabecera();
  const Lineas pie = Pie();
  EXPECT_GE(todas.size(), cabecera.size() + pie.size());
  // Header and footer are compared here on each call, so a test of the body also fails if the
  // lines around it change.
  EXPECT_EQ(Lineas(todas.begin(), todas.begin() + static_cast<long>(cabecera.size())), cabecera);
  EXPECT_EQ(Lineas(todas.end() - static_cast<long>(pie.size()), todas.end()), pie);
  return Lineas(todas.begin() + static_cast<long>(cabecera.size()), todas.end() - static_cast<long>(pie.size()));
}

TEST(Page, EmptyListIsHeaderAndFooterOnly) {
  const Lineas lineas = ConstruirPagina(TListaUrl(), kDatos);
  Lineas esperadas = Cabecera();
  for (const std::string& l : Pie()) esperadas.push_back(l);
  EXPECT_EQ(lineas, esperadas);
  // A literal count, so that a line gained or lost by both the page and the expected helpers still
  // shows.
  EXPECT_EQ(lineas.size(), 10u);
}

TEST(Page, RootShortcutsAreOneLineEach) {
  EXPECT_EQ(Cuerpo({Enlace("", "a.", "http://a/", 1), Enlace("", "b.", "http://b/", 1)}),
            (Lineas{"    <DT><A HREF=\"http://a/\">a</A><BR>", "    <DT><A HREF=\"http://b/\">b</A><BR>"}));
}

TEST(Page, NestsFoldersAndClosesEveryOpenList) {
  const std::vector<TUrlRec> lista = {
      Enlace("", "Buscador.", "http://buscador/", 1), Carpeta("News", 1),
      Enlace("News", "Diario.", "http://diario/", 2), Carpeta("News\\Local", 2),
      Enlace("News\\Local", "Barrio.", "http://barrio/", 3), Carpeta("Viajes", 1),
      Enlace("Viajes", "Revista.", "http://revista/", 2),
  };
  // Indentation is four spaces per level. Each heading has a blank line before it and each closed
  // list one after it. Going from News\Local to Viajes closes two lists, at eight and then four
  // spaces, and the blank after the last close meets the one before the new heading: hence two in
  // a row.
  EXPECT_EQ(Cuerpo(lista), (Lineas{
                               "    <DT><A HREF=\"http://buscador/\">Buscador</A><BR>",
                               "",
                               "    <DT><H3>News</H3>",
                               "    <DL><P>",
                               "        <DT><A HREF=\"http://diario/\">Diario</A><BR>",
                               "",
                               "        <DT><H3>Local</H3>",
                               "        <DL><P>",
                               "            <DT><A HREF=\"http://barrio/\">Barrio</A><BR>",
                               "        </DL><P>",
                               "",
                               "    </DL><P>",
                               "",
                               "",
                               "    <DT><H3>Viajes</H3>",
                               "    <DL><P>",
                               "        <DT><A HREF=\"http://revista/\">Revista</A><BR>",
                               "    </DL><P>",
                               "",
                           }));
}

TEST(Page, FolderThatExtendsASiblingNameIsNotNestedInIt) {
  // "News Sites" begins with "News" but no backslash follows, so News must be closed before it.
  // Local holds nothing and still gets a list opened and closed.
  const std::vector<TUrlRec> lista = {Carpeta("News", 1), Enlace("News", "n.", "u", 2), Carpeta("News\\Local", 2),
                                      Carpeta("News Sites", 1)};
  EXPECT_EQ(Cuerpo(lista), (Lineas{"", "    <DT><H3>News</H3>", "    <DL><P>", "        <DT><A HREF=\"u\">n</A><BR>",
                                   "", "        <DT><H3>Local</H3>", "        <DL><P>", "        </DL><P>", "",
                                   "    </DL><P>", "", "", "    <DT><H3>News Sites</H3>", "    <DL><P>",
                                   "    </DL><P>", ""}));
}

// A\S\B where S carries the system attribute: no list stands for S, so none is closed for it.
TEST(Page, LevelGapClosesOnlyTheListsItOpened) {
  // No entry exists for A\S. B is at level 3, so its list opens and closes at twelve spaces and
  // A's closes at four; counting levels instead of open lists would add a close at eight.
  const std::vector<TUrlRec> lista = {Carpeta("A", 1), Carpeta("A\\S\\B", 3), Carpeta("C", 1)};
  EXPECT_EQ(Cuerpo(lista), (Lineas{"", "    <DT><H3>A</H3>", "    <DL><P>", "", "            <DT><H3>B</H3>",
                                   "            <DL><P>", "            </DL><P>", "", "    </DL><P>", "", "",
                                   "    <DT><H3>C</H3>", "    <DL><P>", "    </DL><P>", ""}));
}

TEST(Page, SystemFolderShortcutsGoToTheListThatHoldsThem) {
  // Neither A\S nor S has a folder entry. The link r. must still close A's list, though it opens
  // none of its own, and keeps the eight spaces of level 2.
  const std::vector<TUrlRec> lista = {Carpeta("A", 1), Enlace("A", "a.", "u", 2), Carpeta("A\\S\\B", 3),
                                      Enlace("A\\S", "s.", "u", 3), Enlace("S", "r.", "u", 2), Carpeta("T", 1)};
  // A\S's shortcut stays in A's list at its own depth; S's goes to the header's list.
  EXPECT_EQ(Cuerpo(lista),
            (Lineas{"", "    <DT><H3>A</H3>", "    <DL><P>", "        <DT><A HREF=\"u\">a</A><BR>",
                    "            <DT><A HREF=\"u\">s</A><BR>", "", "            <DT><H3>B</H3>", "            <DL><P>",
                    "            </DL><P>", "", "    </DL><P>", "", "        <DT><A HREF=\"u\">r</A><BR>", "",
                    "    <DT><H3>T</H3>", "    <DL><P>", "    </DL><P>", ""}));
}

TEST(Page, EscapesMarkupAndKeepsEverythingElse) {
  // Quotes are escaped inside the HREF value, where they would end it, but stay as they are in the
  // link text. The name "." leaves an empty text, and that link comes first although it is given
  // second.
  const std::vector<TUrlRec> lista = {
      Enlace("", "Tom & \"Jerry\" <b>.", "http://x/?a=1&b=\"2\"<3>'", 1),
      Enlace("", ".", "http://empty/", 1),
      Carpeta("R&D <Música>", 1),
  };
  EXPECT_EQ(Cuerpo(lista),
            (Lineas{"    <DT><A HREF=\"http://empty/\"></A><BR>",
                    "    <DT><A HREF=\"http://x/?a=1&amp;b=&quot;2&quot;&lt;3&gt;'\">Tom &amp; \"Jerry\" &lt;b&gt;</A><BR>", "", "    <DT><H3>R&amp;D &lt;Música&gt;</H3>",
                    "    <DL><P>", "    </DL><P>", ""}));
}

TEST(Page, LongHeadingIsWrittenWhole) {
  const std::string nombre(300, 'n');
  // The parent "x" has no entry; the heading shows just the last part of the path, indented for
  // level 2.
  const Lineas cuerpo = Cuerpo({Carpeta("x\\" + nombre, 2)});
  // Stops the test here if the body is too short, since the next line reads its second element;
  // the first is the blank line before the heading.
  ASSERT_GE(cuerpo.size(), 2u);
  EXPECT_EQ(cuerpo[1], "        <DT><H3>" + nombre + "</H3>");
}

TEST(Page, FileBytesEndEveryLineWithCrLf) {
  EXPECT_EQ(UnirLineas({"a", "", "b"}), "a\r\n\r\nb\r\n");
  // No lines give no bytes, not even a lone line end.
  EXPECT_EQ(UnirLineas({}), "");
}

TEST(Page, CharsetNamesOfAnsiCodePages) {
  // The name can't be built from the number alone: 874 and the 125x pages take "windows-" and the
  // number, while the others here have names of their own.
  const std::pair<unsigned, const char*> casos[] = {
      {1252, "windows-1252"}, {1250, "windows-1250"}, {1258, "windows-1258"}, {874, "windows-874"},
      {932, "shift_jis"},     {936, "gbk"},           {949, "euc-kr"},        {950, "big5"},
      {65001, "utf-8"},
  };
  for (const auto& [pagina, nombre] : casos) EXPECT_EQ(NombreJuegoCaracteres(pagina), nombre) << pagina;
}

}  // namespace
