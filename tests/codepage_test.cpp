// Under another ANSI code page (this program runs with Windows-1251, a Cyrillic locale): the
// window's texts read right, and the page follows that code page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ventana.h"
#include "export/pagina.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "resource.h"
#include "support/expected_page.h"
#include "support/fixture.h"
#include "support/ui_fixture.h"
#include "ui/CuadroMensaje.h"

namespace {

// Checks the window's Spanish texts and the exported page's encoding while the process's ANSI code
// page is 1251. The window test reads two controls, then answers two message boxes through
// drivers, with this callback picking the report's text out of its box. The page tests export a
// folder of shortcuts with Exportar and compare the result with the page Pagina composes. Each
// test asserts the code page first, since its expectations hold only there.
BOOL CALLBACK FindReportText(HWND child, LPARAM found) {
  wchar_t text[256] = {};
  GetWindowTextW(child, text, 256);
  // Matches only the letters before the accent, so a garbled "ó" is still found and shows up in
  // the final comparison.
  if (Utf8(text).find("Acci") == 0) *reinterpret_cast<std::string*>(found) = Utf8(text);
  return TRUE;
}

TEST_F(MainWindow, TextsReadRightUnderACyrillicCodePage) {
  ASSERT_EQ(GetACP(), 1251u) << "this program is meant to run in a Cyrillic locale";
  EXPECT_EQ(Control(Item(IDC_LABEL1)).Text(), "Ruta y nombre de fichero HTML donde se exportarán");
  EXPECT_EQ(form.opAbrir.Text(), "Abrir fichero tras la exportación");

  DialogDriver information("Información", [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
  MostrarCuadroMensaje(Window(), TTipoMensaje::Informacion, "exportación");
  EXPECT_TRUE(information.Ran());

  std::string shown;
  DialogDriver report("Quelmaro", [&](HWND box) {
    EnumChildWindows(box, FindReportText, reinterpret_cast<LPARAM>(&shown));
    // Posted after the text is copied, since OK closes the box and its children go with it.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  ShowErrorReport(Window(), "Quelmaro", "Acción fallida");
  EXPECT_TRUE(report.Ran());
  // The report adds the closing period: the text was passed without one.
  EXPECT_EQ(shown, "Acción fallida.");
}

std::string Exportar(const std::vector<std::pair<std::string, std::string>>& accesos) {
  const std::string raiz = NewTestFolder();
  for (const auto& [nombre, url] : accesos) PutFile(raiz + "\\" + nombre, Shortcut(url));
  return ExportFromRegistry(raiz);
}

std::string Pagina(const std::vector<std::string>& cuerpo, const std::string& juego) {
  std::vector<std::string> lineas = ExpectedHeader(TodayShortDate(), juego);
  lineas.insert(lineas.end(), cuerpo.begin(), cuerpo.end());
  for (const std::string& l : ExpectedFooter()) lineas.push_back(l);
  const std::string texto = UnirLineas(lineas);
  // The lines are composed in UTF-8, so only the other charset needs converting, and that is taken
  // to be 1251.
  return juego == "utf-8" ? texto : InCodePage(texto, 1251);
}

// Cyrillic names fit Windows-1251: the page is in it, ordered by its bytes ("Я" is 0xDF).
TEST(CodePage1251, PageIsInTheCodePageWhenEverythingFitsIt) {
  ASSERT_EQ(GetACP(), 1251u);
  // Given out of order on purpose: the first bytes are 0x5A for "Z", 0xCC for "М" and 0xDF for
  // "Я", which is the order expected below.
  EXPECT_EQ(Exportar({{"Яблоко.url", "http://ya.example/"}, {"Москва.url", "http://m.example/"},
                      {"Zeta.url", "http://z.example/"}}),
            Pagina({"    <DT><A HREF=\"http://z.example/\">Zeta</A><BR>",
                    "    <DT><A HREF=\"http://m.example/\">Москва</A><BR>",
                    "    <DT><A HREF=\"http://ya.example/\">Яблоко</A><BR>"},
                   "windows-1251"));
}

// "É" is outside Windows-1251: UTF-8, and "É" now sorts after every Cyrillic letter.
TEST(CodePage1251, SpanishNamesOutsideItGiveAUtf8Page) {
  ASSERT_EQ(GetACP(), 1251u);
  EXPECT_EQ(Exportar({{"Éclair.url", "http://e.example/"}, {"Яблоко.url", "http://ya.example/"}}),
            Pagina({"    <DT><A HREF=\"http://ya.example/\">Яблоко</A><BR>",
                    "    <DT><A HREF=\"http://e.example/\">Éclair</A><BR>"},
                   "utf-8"));
}

}  // namespace
