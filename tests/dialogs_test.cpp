// The modal boxes: the save dialog's memory, the message dialog and the standard error report.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/text.h"
#include "platform/window.h"
#include "resource.h"
#include "support/fixture.h"
#include "support/scale.h"
#include "support/ui_fixture.h"
#include "ui/CuadroMensaje.h"

namespace {

// Drives real modal boxes from inside. The call that opens a box doesn't return until it closes,
// so a DialogDriver is set up beforehand with the box's title and a callback, which inspects the
// box and posts the message that ends it; Ran() then tells that the callback was reached. The save
// dialog is opened several times on one form to see what it remembers, while the message boxes are
// also checked through the clipboard, after Ctrl is marked as held for this thread.
const char kSaveTitle[] = "Fichero donde exportar Favoritos";

constexpr int kFilterList = 0x470;  // the common dialog's file type box

// Picks the filter at `index` (from 0), types `name` into the focused file name box and confirms.
std::function<void(HWND)> Confirm(const std::string& name, int index, std::string* shown) {
  // `name` and `index` are copied, but `shown` is a pointer into the caller, whose string must
  // outlive the dialog. It receives what the name box held before `name` replaces it.
  return [name, index, shown](HWND dialog) {
    HWND box = GetFocus();
    *shown = Control(box).Text();
    HWND filters = GetDlgItem(dialog, kFilterList);
    SendMessageA(filters, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so the notification is sent
    // by hand; otherwise the dialog would go on using the old filter.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFilterList, CBN_SELENDOK), reinterpret_cast<LPARAM>(filters));
    SetWindowTextA(box, name.c_str());
    // Posted, so that the callback has returned before the dialog starts to close.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  };
}

// Opens the dialog four times: cancelled, confirmed with the second filter, cancelled, confirmed
// with the first. Only a confirmed name reaches the form's file box, and nothing typed there
// reaches the dialog.
TEST_F(MainWindow, SaveDialogStartsFromItsOwnLastNameNotTheFileBox) {
  const std::string folder = NewTestFolder();
  const std::string before = form.txtFichero.Text();
  {
    DialogDriver cancel(kSaveTitle, [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    form.bSeleccionarClick();
    EXPECT_TRUE(cancel.Ran());
  }
  EXPECT_EQ(form.txtFichero.Text(), before);

  // Starts as something other than the empty text expected, so the check fails if the name box was
  // never read.
  std::string shownFirst = "unset";
  {
    DialogDriver confirm(kSaveTitle, Confirm(folder + "\\elegido.txt", 1, &shownFirst));
    form.bSeleccionarClick();
    ASSERT_TRUE(confirm.Ran());
  }
  EXPECT_EQ(shownFirst, "");
  EXPECT_EQ(form.txtFichero.Text(), folder + "\\elegido.txt");
  // The combo counts from 0 and FilterIndex from 1: the 1 picked above is 2 here, and 1 again when
  // the next opening reads the combo.
  EXPECT_EQ(form.dlGuardar.FilterIndex(), 2u);

  // A path unlike the last one confirmed, to tell the two possible sources apart: the next opening
  // must still show elegido.txt.
  form.txtFichero.SetText("C:\\elsewhere\\typed.html");
  std::string shownSecond;
  LRESULT filterSecond = -1;
  {
    DialogDriver cancel(kSaveTitle, [&](HWND dialog) {
      shownSecond = Control(GetFocus()).Text();
      filterSecond = SendDlgItemMessageA(dialog, kFilterList, CB_GETCURSEL, 0, 0);
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    form.bSeleccionarClick();
  }
  // Looks for the file name alone, so it holds whether or not the dialog shows the folder with it.
  EXPECT_NE(shownSecond.find("elegido.txt"), std::string::npos) << shownSecond;
  EXPECT_EQ(filterSecond, 1);
  EXPECT_EQ(form.txtFichero.Text(), "C:\\elsewhere\\typed.html");
  {
    std::string shownThird;
    DialogDriver confirm(kSaveTitle, Confirm(folder + "\\sin", 0, &shownThird));
    form.bSeleccionarClick();
  }
  EXPECT_EQ(form.txtFichero.Text(), folder + "\\sin.html");  // the default extension
}

TEST(MessageDialog, ShowsTheWholeTextCentredWithOneAceptarButton) {
  // 119 characters without a space, so the text can't be wrapped at words alone.
  const std::string path = "C:\\" + std::string(40, 'a') + "\\" + std::string(60, 'b') + "\\Favoritos.html";
  const std::string text = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:" + path;
  for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    DialogDriver look("Información", [&](HWND dialog) {
      HWND button = GetDlgItem(dialog, IDOK);
      EXPECT_EQ(Control(button).Text(), "Aceptar");
      EXPECT_EQ(GetFocus(), button);
      EXPECT_NE(SendDlgItemMessageA(dialog, IDC_MENSAJE_ICONO, STM_GETICON, 0, 0), 0);

      RECT frame;
      GetWindowRect(dialog, &frame);
      const RECT area = WorkAreaOf(nullptr);  // no owner: the primary monitor's
      // One pixel of tolerance for integer halves: a box 401 wide from 299 to 700 has its centre
      // at 499, in an area of 1000 whose centre is 500.
      EXPECT_NEAR((frame.left + frame.right) / 2, (area.left + area.right) / 2, 1);
      EXPECT_NEAR((frame.top + frame.bottom) / 2, (area.top + area.bottom) / 2, 1);
      EXPECT_LE(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN) / 2 + 100);

      ExpectMessageBoxAt(dialog, SystemDpi(), text);
      RECT box;
      GetClientRect(GetDlgItem(dialog, IDC_MENSAJE_TEXTO), &box);
      EXPECT_GT(box.bottom, 13 * 2) << "a long path wraps onto more lines";

      // Posted to the focused button, so the box's own modal loop handles the key as it would one
      // typed.
      PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    });
    MostrarCuadroMensaje(nullptr, TTipoMensaje::Informacion, text);
    EXPECT_TRUE(look.Ran());
  }
}

// The high bit, 0x80, marks a key as down. A posted key message doesn't change this state, so a
// Ctrl combination needs it set apart, and cleared afterwards or later tests would run with Ctrl
// held.
void SetControlKey(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// "<closed>" means the clipboard couldn't be opened, which keeps that apart from the empty text
// returned when it holds no Unicode text.
std::wstring Portapapeles() {
  std::wstring texto;
  if (!OpenClipboard(nullptr)) return L"<closed>";
  if (HANDLE datos = GetClipboardData(CF_UNICODETEXT)) {
    // Copied into the string before the unlock and the close, since the memory belongs to the
    // clipboard.
    texto = static_cast<const wchar_t*>(GlobalLock(datos));
    GlobalUnlock(datos);
  }
  CloseClipboard();
  return texto;
}

// What a screen reader or a user copying it gets: the text is the static's own window text, and
// Ctrl+C (and Ctrl+Insert) copies the whole box in the system's message box format.
TEST(MessageDialog, TextIsReadableAndCtrlCCopiesTheWholeBox) {
  const std::string text = "No se ha podido iniciar el Explorador de Internet.";
  for (const WPARAM key : {WPARAM{'C'}, WPARAM{VK_INSERT}}) {
    // Known contents first, so that what an earlier pass copied can't pass for this one's.
    CopyToClipboard(nullptr, L"antes");
    DialogDriver look("Error", [&](HWND dialog) {
      EXPECT_EQ(Control(GetDlgItem(dialog, IDC_MENSAJE_TEXTO)).Text(), text);
      // The key reaches the focused button through the box's own modal loop, Ctrl held.
      SetControlKey(true);
      PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
      // Queued behind the key, so the box copies its text before it closes.
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    MostrarCuadroMensaje(nullptr, TTipoMensaje::Error, text);
    // Only now, after the box is gone: the key is handled after the callback returns, and Ctrl
    // must still be down then.
    SetControlKey(false);
    EXPECT_TRUE(look.Ran());
    // The button's caption is followed by three spaces; with more buttons, each has its own three.
    EXPECT_EQ(Utf8(Portapapeles()),
              "---------------------------\r\nError\r\n---------------------------\r\n" + text +
                  "\r\n---------------------------\r\nAceptar   \r\n---------------------------\r\n")
        << key;
  }
}

// The question before an empty page replaces a file is the program's own box, as every other one:
// a warning's title and icon, "Sí" and "No", "No" focused and the default; Enter and Esc say no.
TEST(QuestionDialog, AsksInTheProgramsOwnBoxWithNoAsTheDefault) {
  const std::string text = "¿Desea reemplazarlo?";
  // Enter and Esc go to whichever button has the focus, which shows the default at work; "Sí"
  // doesn't have it, so its command is posted directly.
  const struct {
    const char* caso;
    std::function<void(HWND)> responder;
    bool respuesta;
  } casos[] = {
      {"Enter", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1); }, false},
      {"Esc", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }, false},
      {"Sí", [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0); }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CopyToClipboard(nullptr, L"antes");
    DialogDriver look("Advertencia", [&](HWND dialog) {
      EXPECT_EQ(Control(GetDlgItem(dialog, IDYES)).Text(), "&Sí");
      EXPECT_EQ(Control(GetDlgItem(dialog, IDNO)).Text(), "&No");
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDNO));
      EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDNO);
      EXPECT_NE(SendDlgItemMessageA(dialog, IDC_MENSAJE_ICONO, STM_GETICON, 0, 0), 0);
      EXPECT_EQ(Control(GetDlgItem(dialog, IDC_MENSAJE_TEXTO)).Text(), text);
      SetControlKey(true);
      PostMessageW(GetFocus(), WM_KEYDOWN, 'C', 1);
      // After the copy key in the queue, as the answer closes the box.
      c.responder(dialog);
    });
    const bool respuesta = PreguntarCuadroMensaje(nullptr, text);
    SetControlKey(false);
    EXPECT_TRUE(look.Ran());
    EXPECT_EQ(respuesta, c.respuesta);
    // The captions lose the ampersand that marks their access key: "&Sí" is copied as "Sí".
    EXPECT_EQ(Utf8(Portapapeles()), "---------------------------\r\nAdvertencia\r\n---------------------------\r\n" + text +
                                        "\r\n---------------------------\r\nSí   No   \r\n---------------------------\r\n");
  }
}

// The cases agree with the ASCII codes: "!" (0x21) and "'" (0x27) come before "." (0x2E) and get
// none, "7" (0x37) and the letters come after it and do. A text that already ends in a period
// isn't given a second one, and an empty text stays empty.
TEST(ErrorReport, AddsAPeriodOnlyAfterACharacterThatSortsAfterIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"Stream write error", "Stream write error."},
      {"Invalid data type for 'Favorites'", "Invalid data type for 'Favorites'"},
      {"Ya termina.", "Ya termina."},
      {"Fin!", "Fin!"},
      {"Número 7", "Número 7."},
      {"Acción", "Acción."},
      {"", ""},
  };
  for (const auto& [in, shown] : cases) EXPECT_EQ(WithClosingPeriod(in), shown) << in;
}

// `found` must point to at least 256 chars. Statics without a caption, such as one showing only an
// icon, are passed over; the enumeration goes on to the end, so the last one with a caption wins.
BOOL CALLBACK FindStaticText(HWND child, LPARAM found) {
  char name[64], caption[256];
  GetClassNameA(child, name, sizeof name);
  GetWindowTextA(child, caption, sizeof caption);
  if (lstrcmpiA(name, "Static") == 0 && caption[0] != '\0') lstrcpynA(reinterpret_cast<char*>(found), caption, 256);
  return TRUE;
}

TEST(ErrorReport, IsAnErrorBoxTitledWithTheApplication) {
  DialogDriver look("Quelmaro", [](HWND box) {
    // Zeroed, so that finding no text compares as empty and fails instead of reading garbage.
    char text[256] = {};
    EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Stream write error.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  // Passed without a period; the one expected in the box is added by the report.
  ShowErrorReport(nullptr, "Quelmaro", "Stream write error");
  EXPECT_TRUE(look.Ran());
}

}  // namespace
