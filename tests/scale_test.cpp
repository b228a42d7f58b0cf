// The window and its message box at the display's scale, and after a move to a monitor of another
// scale. The suite runs at 96 DPI with the others, and alone at 120, 144 and 192.
#include <gtest/gtest.h>

#include <string>

#include "platform/dpi.h"
#include "resource.h"
#include "support/scale.h"
#include "support/ui_fixture.h"
#include "ui/CuadroMensaje.h"

namespace {

class Scale : public MainWindow {};

int IconSize(HWND window, WPARAM which) {
  ICONINFO info{};
  if (!GetIconInfo(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0)), &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

void ExpectIconsAt(HWND window, UINT dpi) {
  EXPECT_EQ(IconSize(window, ICON_BIG), SystemMetricForDpi(SM_CXICON, dpi));
  EXPECT_EQ(IconSize(window, ICON_SMALL), SystemMetricForDpi(SM_CXSMICON, dpi));
}

TEST_F(Scale, WindowIsLaidOutForTheDisplay) {
  const UINT dpi = SystemDpi();
  EXPECT_EQ(WindowDpi(Window()), dpi);
  EXPECT_EQ(MonitorDpi(Window()), dpi) << "where GetDpiForWindow is missing, the monitor's";
  // The font's size is the layout's own, whatever the scale.
  EXPECT_EQ(DialogFontPoints(GetModuleHandleW(nullptr), IDD_FORMMENUPRINCIPAL), 8);
  EXPECT_EQ(DialogFontPoints(GetModuleHandleW(nullptr), IDD_MENSAJE), 8);
  ExpectMainWindowAt(Window(), dpi);
  ExpectIconsAt(Window(), dpi);
  SaveScreenshot(Window(), "ventana-" + std::to_string(dpi) + "dpi.png");
}

// As Windows tells a window that moved to a monitor of another scale: the new DPI, and the
// rectangle that holds the client area scaled, in the frame the system draws. (The system's own
// scale must be 100 % here: its bitmap fonts are the ones for that scale.)
class MonitorChange : public MainWindow {};

TEST_F(MonitorChange, WindowFollowsAMoveFrom96To192DpiAndBack) {
  ASSERT_EQ(SystemDpi(), 96u);
  for (const UINT dpi : {192u, 96u}) {
    SCOPED_TRACE(dpi);
    RECT frame, client;
    GetWindowRect(Window(), &frame);
    GetClientRect(Window(), &client);
    const TRectDiseno area = LeerDiseno().back();
    ASSERT_EQ(area.id, 0);
    // Asked first, as Windows 10 asks, the window wants its own layout at that scale.
    SIZE asked{};
    EXPECT_EQ(SendMessageW(Window(), kGetDpiScaledSize, dpi, reinterpret_cast<LPARAM>(&asked)), TRUE);
    const SIZE wanted = FrameSizeForClient(Window(), ScaleForDpi(area.ancho, dpi), ScaleForDpi(area.alto, dpi), dpi);
    EXPECT_EQ(asked.cx, wanted.cx);
    EXPECT_EQ(asked.cy, wanted.cy);
    RECT suggested = frame;
    OffsetRect(&suggested, 10, 10);
    suggested.right += ScaleForDpi(area.ancho, dpi) - client.right;
    suggested.bottom += ScaleForDpi(area.alto, dpi) - client.bottom;
    SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    GetWindowRect(Window(), &frame);
    EXPECT_TRUE(EqualRect(&frame, &suggested));
    ExpectMainWindowAt(Window(), dpi);
    ExpectIconsAt(Window(), dpi);
    if (dpi == 192u) SaveScreenshot(Window(), "ventana-movida-a-192dpi.png");
  }
}

TEST(ScaleMessageBox, TextAndButtonFitAtTheDisplayScale) {
  const UINT dpi = SystemDpi();
  const std::string text = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:C:\\Users\\" +
                           std::string(30, 'a') + "\\Documents\\Favoritos exportados de este equipo.html";
  for (const TTipoMensaje tipo : {TTipoMensaje::Informacion, TTipoMensaje::Error}) {
    const bool error = tipo == TTipoMensaje::Error;
    DialogDriver look(error ? "Error" : "Información", [&](HWND box) {
      ExpectMessageBoxAt(box, dpi, text);
      SaveScreenshot(box, std::string(error ? "error-" : "mensaje-") + std::to_string(dpi) + "dpi.png");
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MostrarCuadroMensaje(nullptr, tipo, text);
    EXPECT_TRUE(look.Ran());
  }
}

// Placing the box can move it to a monitor of another scale, and Windows then lays it out for that
// one (WM_DPICHANGED) from inside the placement: here sent as the first placement lands. The box
// must end laid out for the new scale, not sized back for the old one.
HWND gCajaColocada = nullptr;
LRESULT CALLBACK CambioDuranteLaColocacion(int codigo, WPARAM wparam, LPARAM lparam) {
  const auto* mensaje = reinterpret_cast<const CWPSTRUCT*>(lparam);
  wchar_t titulo[32] = {};
  if (codigo == HC_ACTION && gCajaColocada == nullptr && mensaje->message == WM_WINDOWPOSCHANGED &&
      GetWindowTextW(mensaje->hwnd, titulo, 32) && std::wstring(titulo) == L"Información" &&
      (reinterpret_cast<const WINDOWPOS*>(mensaje->lParam)->flags & SWP_NOSIZE) == 0) {
    gCajaColocada = mensaje->hwnd;
    RECT sugerido;
    GetWindowRect(mensaje->hwnd, &sugerido);
    SendMessageW(mensaje->hwnd, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&sugerido));
  }
  return CallNextHookEx(nullptr, codigo, wparam, lparam);
}

TEST(MonitorChangeOfTheMessageBox, LayoutSurvivesAScaleChangeWhileItIsPlaced) {
  ASSERT_EQ(SystemDpi(), 96u);
  const std::string text = "La carpeta de Favoritos de IE ha sido exportada correctamente al fichero:C:\\Users\\ana\\"
                           "Documents\\Favoritos.html";
  gCajaColocada = nullptr;
  HHOOK gancho = SetWindowsHookExW(WH_CALLWNDPROC, CambioDuranteLaColocacion, nullptr, GetCurrentThreadId());
  DialogDriver look("Información", [&](HWND box) {
    EXPECT_EQ(box, gCajaColocada);
    ExpectMessageBoxAt(box, 192, text);
    SIZE asked{};
    SendMessageW(box, kGetDpiScaledSize, 192, reinterpret_cast<LPARAM>(&asked));
    RECT client;
    GetClientRect(box, &client);
    const SIZE wanted = FrameSizeForClient(box, client.right, client.bottom, 192);
    EXPECT_EQ(asked.cx, wanted.cx);
    EXPECT_EQ(asked.cy, wanted.cy);
    SaveScreenshot(box, "mensaje-movido-a-192dpi.png");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  MostrarCuadroMensaje(nullptr, TTipoMensaje::Informacion, text);
  UnhookWindowsHookEx(gancho);
  EXPECT_TRUE(look.Ran());
}

}  // namespace
