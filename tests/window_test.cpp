// The real main window under Xvfb: layout, texts, keys and the export command behind its button.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "export/textos.h"
#include "ui/Textos.h"
#include "platform/text.h"
#include "ui/FicheroPorDefecto.h"
#include "ui/UnidadMenuPrincipal.h"
#include "resource.h"
#include "version.h"
#include "support/fixture.h"
#include "support/scale.h"
#include "support/ui_fixture.h"

namespace {

// Where each control stands, at every scale, is Scale.WindowIsLaidOutForTheDisplay's.
TEST_F(MainWindow, WindowIsCentredAndResizingMovesNothing) {
  RECT frame;
  GetWindowRect(Window(), &frame);
  // Halving an odd sum drops half a pixel, so a frame from 361 to 662 gives 511 on a 1024-pixel
  // screen whose middle is 512. The tolerance of 1 absorbs that.
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

  // Resizing moves nothing.
  const RECT before = ClientRectOf(Item(IDC_BSALIR));
  // SWP_NOMOVE makes the two zeros ignored, so the size changes while the top left corner stays
  // where it was.
  SetWindowPos(Window(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  const RECT after = ClientRectOf(Item(IDC_BSALIR));
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(MainWindow, FrameOffersMinimiseButNeverMaximise) {
  const LONG_PTR style = GetWindowLongPtrA(Window(), GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  // GetMenuState answers -1 when the menu holds no such command, so this asks for the item to be
  // gone, not merely greyed. Passing FALSE to GetSystemMenu reads the window's own copy without
  // resetting it.
  EXPECT_EQ(GetMenuState(GetSystemMenu(Window(), FALSE), SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  // Sent straight to the window, the command bypasses the menu, so the window itself has to refuse
  // it.
  SendMessageA(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_FALSE(IsZoomed(Window()));
  EXPECT_NE(SendMessageA(Window(), WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_NE(SendMessageA(Window(), WM_GETICON, ICON_BIG, 0), 0);
}

// Installed, the program's folder is the installer's: the file box starts in the user's Documents
// folder, wherever that is, even where the user could write beside the program. A portable copy
// saves beside itself where it can.
TEST(DefaultFile, BesideAPortableCopyElseInDocumentsWhereverDocumentsIs) {
  const std::string portable = NewTestFolder();
  MapDrive('r', NewTestFolder());  // a USB stick with the program at its root
  const std::string readOnly = NewTestFolder();
  // Mode 555 leaves reading and searching but takes writing away, which drives the fallback to
  // Documents in the third case below.
  SetUnixMode(readOnly, "555");
  const std::string installed = NewTestFolder();  // writable, but the installer's
  HKEY key = nullptr;
  // An ASSERT, because without this key the installed cases would look like portable ones and fail
  // for a misleading reason.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Wide(kClaveInstalacion).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The record ends in a backslash, while the folder cut from a program's path may not, so the two
  // have to match despite that difference.
  const std::wstring recorded = Wide(installed + "\\");  // as the installer writes [INSTALLDIR]
  // The registry counts a string's size in bytes with its terminator, hence one more character
  // than size() and the multiplication by the width of wchar_t.
  RegSetValueExW(key, Wide(kValorCarpetaInstalada).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(recorded.c_str()),
                 static_cast<DWORD>((recorded.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  // 13 characters and 270 more make 283, past MAX_PATH's 260 even before the 15 of
  // "\Favoritos.html" are added. A fixed MAX_PATH buffer on the way would cut it short.
  const std::string longDocuments = "C:\\Users\\ana\\" + std::string(270, 'd');

  // Each row gives the program's path, the Documents folder and the file expected from them. The
  // rows with a root end in a backslash already, so joining must not double it: "H:\" gives
  // "H:\Favoritos.html".
  const struct {
    const char* caso;
    std::string programa, documentos, propuesto;
  } casos[] = {
      {"portable", portable + "\\Quelmaro.exe", "C:\\Docs", portable + "\\Favoritos.html"},
      {"portable at a drive's root", "R:\\Quelmaro.exe", "C:\\Docs", "R:\\Favoritos.html"},
      {"portable in a folder it can't write", readOnly + "\\Quelmaro.exe", "C:\\Docs", "C:\\Docs\\Favoritos.html"},
      {"installed, in a folder it can write", installed + "\\Quelmaro.exe", "C:\\Docs", "C:\\Docs\\Favoritos.html"},
      {"Documents at a drive's root", installed + "\\Quelmaro.exe", "H:\\", "H:\\Favoritos.html"},
      {"Documents at a share's root", installed + "\\Quelmaro.exe", "\\\\servidor\\casa\\",
       "\\\\servidor\\casa\\Favoritos.html"},
      {"Documents past 260 characters", installed + "\\Quelmaro.exe", longDocuments, longDocuments + "\\Favoritos.html"},
  };
  for (const auto& c : casos) EXPECT_EQ(FicheroPorDefecto(c.programa, c.documentos), c.propuesto) << c.caso;
  // A folder given instead of the registry's has a page of its own, beside where the user's goes.
  EXPECT_EQ(FicheroPorDefecto(portable + "\\Quelmaro.exe", "C:\\Docs", "D:\\copia\\Users\\luis\\Favorites"),
            portable + "\\Favoritos de luis.html");
  // The third argument changes just the page's name. The choice between the program's folder and
  // Documents is the same as without it.
  EXPECT_EQ(FicheroPorDefecto(installed + "\\Quelmaro.exe", "C:\\Docs", "D:\\copia\\Users\\luis\\Favorites"),
            "C:\\Docs\\Favoritos de luis.html");

  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Brenvald");
  // Writing is given back so that the folder can be changed or removed again after the test.
  SetUnixMode(readOnly, "755");
  // Finding out whether a folder can be written may mean creating a file there; a leftover of such
  // a probe would show up here.
  for (const std::string& folder : {portable, readOnly, installed}) {
    EXPECT_TRUE(FilesIn(folder).empty()) << "the look at " << folder << " left a file behind";
  }
}

// The page of a folder given instead of the registry's is named after it, never "Favoritos.html".
TEST(DefaultFile, PageOfAnotherFolderIsNamedAfterIt) {
  // A last folder called Favorites or Favoritos gives way to its parent's name, with a closing
  // backslash ignored, so "E:\Perfil viejo\Favoritos\" yields "Perfil viejo". Other folders lend
  // their own name. A bare drive has none and becomes "unidad U", and "C:\Favorites" has no parent
  // folder to borrow from, so it keeps its own.
  const struct {
    const char* origen;
    const char* pagina;
  } casos[] = {
      {"D:\\copia\\Users\\luis\\Favorites", "Favoritos de luis.html"},
      {"E:\\Perfil viejo\\Favoritos\\", "Favoritos de Perfil viejo.html"},
      {"\\\\servidor\\perfiles$\\marta\\Favorites", "Favoritos de marta.html"},
      {"D:\\Marcadores de Ana", "Favoritos de Marcadores de Ana.html"},
      {"U:\\", "Favoritos de unidad U.html"},
      {"C:\\Favorites", "Favoritos de Favorites.html"},
  };
  EXPECT_EQ(NombrePagina(std::nullopt), "Favoritos.html");
  for (const auto& c : casos) EXPECT_EQ(NombrePagina(std::string(c.origen)), c.pagina) << c.origen;
}

TEST_F(MainWindow, StartsWithItsTextsAndTheFocusInTheFileBox) {
  char self[MAX_PATH];
  // GetModuleFileNameA returns the length it wrote, which bounds the string. Below, rfind plus one
  // keeps the last backslash, so the expected file stands right beside the test program.
  const std::string program(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
  EXPECT_EQ(form.txtFichero.Text(), program.substr(0, program.rfind('\\') + 1) + "Favoritos.html");
  EXPECT_EQ(GetFocus(), form.txtFichero.Handle());
  EXPECT_TRUE(form.opAbrir.Checked());

  // An id of 0 stands for the window itself, whose text is its title; the others are looked up as
  // its controls.
  const std::pair<int, std::string> texts[] = {
      {0, "Quelmaro"},
      {IDC_LABEL1, "Ruta y nombre de fichero HTML donde se exportarán"},
      {IDC_LWEB, kDireccionWeb},
      {IDC_LABEL2, "Quelmaro v" QUELMARO_VERSION_TEXT},
      {IDC_BSELECCIONAR, "..."},
      {IDC_OPABRIR, "Abrir fichero tras la exportación"},
      {IDC_OPCONSERVAR, "Conservar &orden, barra, fechas e iconos de IE"},
      {IDC_BUTTON2, "&Convertir"},
      {IDC_BSALIR, "&Salir"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(Control(id ? Item(id) : Window()).Text(), text) << id;

  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Window(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
  // A negative lfHeight asks for a character height in pixels, without the internal leading a
  // positive cell height would include.
  EXPECT_EQ(font.lfHeight, -11);

  // The choice to keep what IE showed starts unchecked, at every start.
  EXPECT_FALSE(form.opConservar.Checked());

  // Tab order: file box, "...", the check boxes, "&Convertir", "&Salir", and round again.
  std::vector<HWND> order;
  HWND at = form.txtFichero.Handle();
  // Each step starts from the control the last one reached, so the sixth must land back on the
  // file box and prove the cycle closed.
  for (int i = 0; i < 6; ++i) order.push_back(at = GetNextDlgTabItem(Window(), at, FALSE));
  EXPECT_EQ(order, (std::vector<HWND>{form.bSeleccionar.Handle(), form.opAbrir.Handle(), form.opConservar.Handle(),
                                      form.Button2.Handle(), form.bSalir.Handle(), form.txtFichero.Handle()}));
}

// Callback for EnumThreadWindows: TRUE goes on to the next window and FALSE stops at the first
// tooltip control, whose handle is stored through the pointer passed in found. With no match the
// caller's null stays as it was.
BOOL CALLBACK FindToolTips(HWND hwnd, LPARAM found) {
  wchar_t name[64];
  GetClassNameW(hwnd, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

TEST_F(MainWindow, HintsShowAsToolTips) {
  HWND tips = nullptr;
  // A tooltip control is a popup and not a child of the form, so it is sought among the thread's
  // top-level windows.
  EnumThreadWindows(GetCurrentThreadId(), FindToolTips, reinterpret_cast<LPARAM>(&tips));
  ASSERT_NE(tips, nullptr);
  const std::pair<const Control*, std::string> hints[] = {
      {&form.txtFichero, "Nombre del fichero donde se guardará el contenido de la carpeta Favoritos"},
      {&form.bSeleccionar, "Muestra una ventana de selección de fichero para la Exportación"},
      {&form.opAbrir, "Abre el fichero HTML resultante de la exportación"},
      {&form.opConservar, "Exporta los Favoritos como los mostraba Internet Explorer: en el orden que les dio el usuario, "
                          "la barra de Favoritos en la barra del navegador, con sus fechas y sus iconos"},
      {&form.Button2, "Convierte la lista de Favoritos a HTML en el fichero especificado"},
      {&form.bSalir, "Cierra este programa"},
  };
  // The count rules out a hint on something the table leaves out, which the loop below would not
  // notice.
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 6);
  for (const auto& [control, hint] : hints) {
    wchar_t text[256] = {};
    // The tooltip control finds a tool by the pair of hwnd and uId, and here the uId is the
    // control's own handle. The text comes back through lpszText into the buffer above.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Window();
    tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(Utf8(text), hint);
  }
}

TEST_F(MainWindow, WebLabelIsBlueWithAHandAndVersionLabelMaroon) {
  // The window sets the text colour on whatever DC comes with WM_CTLCOLORSTATIC, so a memory DC is
  // enough to read it back without painting.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageA(Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(form.LWEB.Handle()));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
  SendMessageA(Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(form.Label2.Handle()));
  EXPECT_EQ(GetTextColor(dc), RGB(128, 0, 0));
  DeleteDC(dc);
  EXPECT_TRUE(GetWindowLongPtrA(form.LWEB.Handle(), GWL_STYLE) & SS_RIGHT);

  // WM_SETCURSOR carries the window under the pointer in wParam, and the hit test and mouse
  // message in lParam, so the real pointer need not move.
  SendMessageA(Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.LWEB.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // System cursors are shared, so loading the hand again returns the same handle and the two can
  // be compared directly.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(MainWindow, WebLabelHandsItsAddressToTheShell) {
  ShellRecorder shell;
  // This is the notification a static control sends its parent when clicked.
  SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_LWEB, STN_CLICKED), reinterpret_cast<LPARAM>(form.LWEB.Handle()));
  const std::vector<std::string> opened = shell.Opened(1);
  // Stops here if nothing was recorded, since the next line reads the first element.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("quelmaro.example"), std::string::npos) << opened[0];
  EXPECT_TRUE(dialogs.cajas.empty());
}

// Enter presses only a focused button; Alt+C and Alt+S their buttons, Alt+O its check box; Esc
// "&Salir" from anywhere.
TEST_F(MainWindow, KeysPressTheButtonsAUserExpects) {
  UserRegistrySandbox registry;  // no Favorites: a press of "&Convertir" shows one error box
  // Unchecked beforehand, so that an Enter which wrongly toggled the box would leave it checked
  // and be caught below.
  form.opAbrir.SetChecked(false);

  Key(form.txtFichero.Handle(), VK_RETURN);
  form.opAbrir.Focus();
  Key(form.opAbrir.Handle(), VK_RETURN);
  EXPECT_TRUE(dialogs.cajas.empty());
  EXPECT_FALSE(form.opAbrir.Checked());

  form.Button2.Focus();
  Key(form.Button2.Handle(), VK_RETURN);
  EXPECT_EQ(dialogs.cajas.size(), 1u);

  // The focus leaves the button first, so the second box can come from Alt+C alone. The recorded
  // boxes add up, hence 1 and then 2.
  form.txtFichero.Focus();
  AltKey(form.txtFichero.Handle(), 'c');
  EXPECT_EQ(dialogs.cajas.size(), 2u);
  ASSERT_TRUE(IsWindow(Window()));

  // Alt+O turns the choice to keep what IE showed on, and off again.
  AltKey(form.txtFichero.Handle(), 'o');
  EXPECT_TRUE(form.opConservar.Checked());
  AltKey(form.txtFichero.Handle(), 'o');
  EXPECT_FALSE(form.opConservar.Checked());

  // Esc comes last because it destroys the window the earlier steps need.
  form.opAbrir.Focus();
  Key(form.opAbrir.Handle(), VK_ESCAPE);
  EXPECT_FALSE(IsWindow(Window()));
}

// Each way a user closes the window, on a window of its own.
TEST(MainWindowClose, AltSEscInTheFileBoxAndTheCloseBoxEachQuit) {
  // For the key rows, datos is the keystroke's lParam: the low word is a repeat count of 1, and
  // bit 29, the 0x20000000, says Alt is held down.
  const struct {
    const char* caso;
    UINT mensaje;
    WPARAM tecla;
    LPARAM datos;
  } casos[] = {
      {"Alt+S", WM_SYSCHAR, 's', 0x20000001},
      {"Esc in the file box", WM_KEYDOWN, VK_ESCAPE, 1},
      {"the close box", WM_SYSCOMMAND, SC_CLOSE, 0},
  };
  for (const auto& c : casos) {
    // Declared before the window that refers to it, so it is destroyed after that window.
    RecordingDialogs cajas;
    TformMenuPrincipal ventana(cajas);
    const Application app{kTitulo};
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr)), nullptr);
    PumpUntilIdle(ventana);
    // Posted rather than sent, so keys pass through the message loop, where a dialog's keyboard
    // handling takes place; a sent message would go straight to the edit box. The close command is
    // addressed to the window itself.
    PostMessageW(c.mensaje == WM_SYSCOMMAND ? ventana.Handle() : ventana.txtFichero.Handle(), c.mensaje, c.tecla, c.datos);
    PumpUntilIdle(ventana);
    EXPECT_FALSE(IsWindow(ventana.Handle())) << c.caso;
  }
}

}  // namespace
