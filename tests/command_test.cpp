// "&Convertir" on the real window: what is written, which boxes appear, and what is opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/textos.h"
#include "ui/Textos.h"
#include "resource.h"
#include "support/fixture.h"
#include "support/ui_fixture.h"

namespace {

// Presses the real window's convert button and compares the page written, the boxes recorded and
// what the shell was asked to open. The fixture builds a Favorites folder with one shortcut, an
// output path in a second folder, and a registry value that names the first. A test then changes
// the path typed, the check box or the source, sends the button's command, pumps messages until
// the export has run, and checks `out`, `dialogs.cajas` and `shell`. The base SetUp has to come
// first, because this one types into its form.
class Command : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    root = NewTestFolder();
    PutFile(root + "\\Buscador.url", Shortcut("http://buscador.example/"));
    out = NewTestFolder() + "\\Favoritos.html";
    registry.SetFavorites(root);
    form.txtFichero.SetText(out);
  }

  // SendMessage returns while the export is still under way, as the pointer test below relies on,
  // so Pump has to run before any file or box is checked.
  void Press() {
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), reinterpret_cast<LPARAM>(form.Button2.Handle()));
    Pump();
  }

  // The message constant is followed directly by the path, so the file name is part of the text
  // compared.
  static Caja Exported(const std::string& file) { return {"Informacion", std::string(kMsgExportada) + file}; }

  UserRegistrySandbox registry;
  ShellRecorder shell;
  std::string root;
  std::string out;
};

// The page's line for the shortcut that SetUp writes: its text is the file's name without ".url",
// its address the URL inside.
const std::string kBody = "    <DT><A HREF=\"http://buscador.example/\">Buscador</A><BR>";

TEST_F(Command, SavesTellsAndThenOpensThePage) {
  bool openedBeforeTheBox = false;
  // Samples the recorder at the moment the box is shown; looking only after Press could not tell
  // an open before the box from one after it.
  dialogs.alMostrar = [&] { openedBeforeTheBox = !shell.Opened(1, 0).empty(); };
  Press();
  EXPECT_EQ(ReadWholeFile(out), ExpectedPage({kBody}));
  EXPECT_EQ(dialogs.cajas, std::vector<Caja>{Exported(out)});
  EXPECT_FALSE(openedBeforeTheBox);
  EXPECT_EQ(shell.Opened(1), std::vector<std::string>{"\"" + out + "\""});
}

TEST_F(Command, NameFromAnyScriptIsSavedAndOpenedAsTyped) {
  // Latin, Greek, Japanese and an emoji that takes two UTF-16 units: no single-byte code page
  // holds them all, so a conversion through one would change the name.
  out = NewTestFolder() + "\\Página Ωmega 日本 😀.html";
  form.txtFichero.SetText(out);
  Press();
  EXPECT_EQ(ReadWholeFile(out), ExpectedPage({kBody}));
  EXPECT_EQ(dialogs.cajas, std::vector<Caja>{Exported(out)});
  EXPECT_EQ(shell.Opened(1), std::vector<std::string>{"\"" + out + "\""});
}

TEST_F(Command, UncheckedBoxOpensNothing) {
  form.opAbrir.SetChecked(false);
  Press();
  EXPECT_EQ(dialogs.cajas, std::vector<Caja>{Exported(out)});
  EXPECT_TRUE(shell.Opened(1, 1000).empty());
}

TEST_F(Command, BadFileNameIsReportedFocusedAndNothingOpens) {
  const std::string bad = NewTestFolder() + "\\missing\\page.html";
  form.txtFichero.SetText(bad);
  // Focus starts on the button, so finding it in the file box afterwards proves that the failure
  // moved it there.
  form.Button2.Focus();
  Press();
  // The cause names the folder that is absent, not the file: for "...\missing\page.html" it is
  // "...\missing".
  const std::string causa = "No se puede crear el fichero \"" + bad + "\": no existe la carpeta \"" +
                            bad.substr(0, bad.rfind("\\page.html")) + "\".";
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Error", MsgNombreIncorrecto(causa)}}));
  EXPECT_EQ(GetFocus(), form.txtFichero.Handle());
  EXPECT_TRUE(shell.Opened(1, 1000).empty());
}

// Below its one sentence, the box says what the mode for scripts says: which file, and why.
TEST_F(Command, NameThatCannotBeCreatedSaysWhyBelowTheSentence) {
  const std::string carpeta = NewTestFolder();
  PutFile(carpeta + "\\leer.html", "solo lectura");
  // The one name here that fails because of a file already there; the cases below it fail because
  // of the name itself.
  SetAttributes(carpeta + "\\leer.html", FILE_ATTRIBUTE_READONLY);
  std::string barras = carpeta;
  for (char& c : barras) c = c == '\\' ? '/' : c;
  // `causa` is what stands between the file name and the closing period. A device is quoted as
  // typed, without folder, extension or trailing spaces: "Lpt1 .html" gives "Lpt1", "aux.html."
  // gives "aux".
  const struct {
    std::string fichero, causa;
  } casos[] = {
      {carpeta + "\\leer.html", "es de solo lectura"},
      {carpeta + "\\con.html", "Windows reserva el nombre \"con\" para un dispositivo"},
      {carpeta + "\\Lpt1 .html", "Windows reserva el nombre \"Lpt1\" para un dispositivo"},
      // A device's name in any spelling that the system takes for the device.
      {barras + "/nul.html", "Windows reserva el nombre \"nul\" para un dispositivo"},
      {carpeta + "\\NUL .html", "Windows reserva el nombre \"NUL\" para un dispositivo"},
      {carpeta + "\\aux.html.", "Windows reserva el nombre \"aux\" para un dispositivo"},
      {"nul", "Windows reserva el nombre \"nul\" para un dispositivo"},
      {"\\\\.\\COM1", "Windows reserva el nombre \"COM1\" para un dispositivo"},
  };
  form.opAbrir.SetChecked(false);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fichero);
    // Boxes add up across presses, so each case starts from an empty list.
    dialogs.cajas.clear();
    form.txtFichero.SetText(c.fichero);
    Press();
    EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{
                                 {"Error", MsgNombreIncorrecto("No se puede crear el fichero \"" + c.fichero + "\": " + c.causa + ".")}}));
  }
  // Only the file made above may remain: a device name that got as far as creating a file would
  // show here.
  EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"leer.html"});
}

// Each way the Favorites folder can fail is told in Spanish, as the mode for scripts tells it; a
// value of the wrong type in the standard report, its own text first. Nothing is written and
// nothing opened, and the window stays.
TEST_F(Command, EachFailureOfTheSourceIsExplainedInSpanish) {
  // The page already has other contents, so that finding them unchanged after each failure proves
  // nothing was written over it.
  PutFile(out, "earlier");
  const std::string missing = root + "\\gone";
  enum class Fallo { SinValor, TipoIncorrecto, SinCarpeta, Ilegible };
  const struct {
    const char* caso;
    Fallo fallo;
    Caja caja;
  } casos[] = {
      {"no value", Fallo::SinValor, {"Error", kMsgRegistroSinFavoritos}},
      {"a value of the wrong type", Fallo::TipoIncorrecto,
       {"Estandar", "Invalid data type for 'Favorites'\n\nEl valor \"Favorites\" de HKEY_CURRENT_USER\\" +
                        std::string(kClaveCarpetas) + " no es una ruta de carpeta, sino un valor REG_DWORD."}},
      {"a folder that isn't there", Fallo::SinCarpeta, {"Error", MsgSinCarpeta(missing)}},
      {"a folder that can't be listed", Fallo::Ilegible,
       {"Error", MsgCarpetaIlegible(root, "no tiene permiso para ver lo que contiene")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    dialogs.cajas.clear();
    // The case before may have deleted the key or replaced its value, so a good one is put back
    // before this case breaks it in its own way.
    registry.SetFavorites(root);
    switch (c.fallo) {
      case Fallo::SinValor: RegDeleteTreeA(HKEY_CURRENT_USER, kClaveCarpetas); break;  // ASCII
      // The length is given because the value holds zero bytes; without it the string would end
      // after the first byte.
      case Fallo::TipoIncorrecto: registry.SetFavorites(REG_DWORD, std::string("\x01\x00\x00\x00", 4)); break;
      case Fallo::SinCarpeta: registry.SetFavorites(missing); break;
      case Fallo::Ilegible: SetUnixMode(root, "000"); break;
    }
    Press();
    // Permissions come back right after the press, before the checks, so the folder isn't left
    // unreadable for the cases and the clean-up that follow.
    if (c.fallo == Fallo::Ilegible) SetUnixMode(root, "755");
    EXPECT_EQ(dialogs.cajas, std::vector<Caja>{c.caja});
    EXPECT_EQ(ReadWholeFile(out), "earlier");
    EXPECT_TRUE(IsWindow(Window()));
  }
  EXPECT_TRUE(shell.Opened(1, 1000).empty());
}

TEST_F(Command, PageTheShellCannotOpenIsReportedAfterTheSave) {
  out = NewTestFolder() + "\\Favoritos.qlmx";  // no program is associated with this extension
  form.txtFichero.SetText(out);
  Press();
  EXPECT_EQ(ReadWholeFile(out), ExpectedPage({kBody}));
  // The save is still told as a success; the failure to open comes as a second box after it.
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{Exported(out), {"Error", kMsgSinNavegador}}));
}

// The pointer says the window works while it does; the boxes come once it no longer says so.
TEST_F(Command, PointerShowsTheWorkAndIsBackBeforeTheBox) {
  // Asks the window which pointer it wants over its client area. The arrow is set first, so that a
  // pointer left by an earlier call can't pass for the answer.
  const auto puntero = [&] {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    SendMessageW(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  HCURSOR during = nullptr, atTheBox = nullptr;
  dialogs.alMostrar = [&] { atTheBox = puntero(); };
  form.opAbrir.SetChecked(false);
  // Sent by hand instead of through Press, whose Pump would finish the work before the pointer
  // could be read in between.
  SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), reinterpret_cast<LPARAM>(form.Button2.Handle()));
  during = puntero();
  Pump();
  EXPECT_EQ(during, LoadCursorW(nullptr, IDC_APPSTARTING));
  EXPECT_EQ(dialogs.cajas, std::vector<Caja>{Exported(out)});
  EXPECT_EQ(atTheBox, LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Command, SecondPressRewritesThePage) {
  form.opAbrir.SetChecked(false);
  Press();
  // A second shortcut between the presses makes the two pages differ; the first entry must appear
  // once, so the page is replaced and not added to.
  PutFile(root + "\\Zeta.url", Shortcut("http://zeta.example/"));
  Press();
  EXPECT_EQ(ReadWholeFile(out),
            ExpectedPage({kBody, "    <DT><A HREF=\"http://zeta.example/\">Zeta</A><BR>"}));
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{Exported(out), Exported(out)}));
}

}  // namespace
