// The window while it works: the export and a folder's check run beside it, it shows how far
// they have got, it stops them at once when closed, and it paints itself whole after each change.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/texts.h"
#include "ui/textos.h"
#include "platform/text.h"
#include "resource.h"
#include "support/fixture.h"
#include "support/ui_fixture.h"

namespace {

// A folder of 300 shortcuts: enough for an export that is still running when the test acts.
std::string ArbolDeTrescientos() {
  const std::string raiz = NewTestFolder();
  for (int i = 0; i < 300; ++i) PutFile(raiz + "\\s" + std::to_string(i) + ".url", Shortcut("http://s" + std::to_string(i) + "/"));
  return raiz;
}

class Trabajo : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    root = ArbolDeTrescientos();
    out = NewTestFolder() + "\\Favoritos.html";
    registry.SetFavorites(root);
    form.txtFichero.SetText(out);
    form.opAbrir.SetChecked(false);
  }

  void Click(int id) {
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
  }

  UserRegistrySandbox registry;
  std::string root, out;
};

TEST_F(Trabajo, ExportRunsBesideTheWindowShowingHowFarItHasGotAndIgnoresASecondPress) {
  Click(IDC_BUTTON2);
  EXPECT_TRUE(form.Ocupada());
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PROGRESO)));
  EXPECT_EQ(form.LProgreso.Text().rfind("Favoritos leídos:", 0), 0u) << form.LProgreso.Text();
  EXPECT_TRUE(GetWindowLongPtrW(form.txtFichero.Handle(), GWL_STYLE) & ES_READONLY) << "the name being saved to";
  Click(IDC_BUTTON2);
  Pump();
  EXPECT_FALSE(form.Ocupada());
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PROGRESO)));
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Informacion", std::string(kMsgExportada) + out}}));
  EXPECT_FALSE(GetWindowLongPtrW(form.txtFichero.Handle(), GWL_STYLE) & ES_READONLY);
}

// Esc, "Salir" and the close box: the window goes at once, nothing is written, nothing is left.
TEST(TrabajoCerrado, ClosingDuringAnExportStopsItAndWritesNothing) {
  const std::string root = ArbolDeTrescientos();
  const struct {
    const char* caso;
    UINT mensaje;
    WPARAM wparam;
  } casos[] = {
      {"Salir or Esc", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
      {"the close box", WM_SYSCOMMAND, SC_CLOSE},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const ComApartment com;
    RecordingDialogs cajas;
    TformMenuPrincipal ventana(cajas);
    const Application app{kTitulo};
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
    PumpUntilIdle(app, ventana);
    const std::string carpeta = NewTestFolder();
    const std::string salida = carpeta + "\\Favoritos.html";
    PutFile(salida, "earlier");
    ventana.txtFichero.SetText(salida);
    SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), 0);
    ASSERT_TRUE(ventana.Ocupada());
    SendMessageW(ventana.Handle(), c.mensaje, c.wparam, 0);
    EXPECT_FALSE(IsWindowVisible(ventana.Handle())) << "still on screen after it was closed";
    PumpUntilIdle(app, ventana);
    EXPECT_FALSE(IsWindow(ventana.Handle()));
    EXPECT_TRUE(cajas.cajas.empty());
    EXPECT_EQ(ReadWholeFile(salida), "earlier");
    EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
  }
}

TEST_F(Trabajo, EmptySourceOverAnExistingPageAsksFirstAndKeepsItByDefault) {
  registry.SetFavorites(NewTestFolder());  // a folder with no shortcut at all
  PutFile(out, "earlier");
  Click(IDC_BUTTON2);
  Pump();
  const Caja pregunta{"Pregunta", MsgReemplazarPorVacia(out)};
  EXPECT_EQ(dialogs.cajas, std::vector<Caja>{pregunta});
  EXPECT_EQ(ReadWholeFile(out), "earlier");

  dialogs.respuesta = true;
  Click(IDC_BUTTON2);
  Pump();
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{pregunta, pregunta, {"Informacion", std::string(kMsgExportada) + out}}));
  EXPECT_EQ(ReadWholeFile(out), ExpectedPage({}));
}

TEST_F(Trabajo, WhatCannotBeReadIsWarnedOfInPlaceOfTheSuccess) {
  MakeFolder(root + "\\Cerrada");
  PutFile(root + "\\Cerrada\\dentro.url", Shortcut("http://dentro/"));
  SetUnixMode(root + "\\Cerrada", "000");
  Click(IDC_BUTTON2);
  Pump();
  SetUnixMode(root + "\\Cerrada", "755");
  EXPECT_EQ(dialogs.cajas,
            (std::vector<Caja>{{"Advertencia", MsgExportadaIncompleta(out, {{root + "\\Cerrada", true}})}}));
  EXPECT_NE(ReadWholeFile(out).find("<DT><H3>Cerrada</H3>"), std::string::npos);
}

// The window is on screen at once, and starts no export until the folder is checked.
TEST_F(Trabajo, WindowGivenAFolderShowsAtOnceAndExportsOnlyOnceItIsChecked) {
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas);
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
  EXPECT_TRUE(IsWindowVisible(ventana.Handle()));
  EXPECT_TRUE(ventana.Ocupada());
  EXPECT_EQ(ventana.LProgreso.Text(), kMsgComprobando);
  ventana.txtFichero.SetText(out);
  SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), 0);
  PumpUntilIdle(app, ventana);
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_FALSE(Exists(out));
  EXPECT_EQ(ventana.Origen(), root);
}

// What the window shows of its client area, pixel for pixel.
std::string Pixeles(HWND ventana) {
  UpdateWindow(ventana);
  RECT area;
  GetClientRect(ventana, &area);
  HDC dc = GetDC(ventana);
  HDC memoria = CreateCompatibleDC(dc);
  HBITMAP dibujo = CreateCompatibleBitmap(dc, area.right, area.bottom);
  HGDIOBJ anterior = SelectObject(memoria, dibujo);
  BitBlt(memoria, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(memoria, anterior);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = area.right;
  info.bmiHeader.biHeight = -area.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::string bytes(static_cast<std::size_t>(area.right) * area.bottom * 4, '\0');
  GetDIBits(memoria, dibujo, 0, static_cast<UINT>(area.bottom), bytes.data(), &info, DIB_RGB_COLORS);
  DeleteObject(dibujo);
  DeleteDC(memoria);
  ReleaseDC(ventana, dc);
  return std::to_string(area.right) + "x" + std::to_string(area.bottom) + ":" + bytes;
}

std::string PixelesTrasMostrarse(const Application& app, TformMenuPrincipal& ventana) {
  PumpUntilIdle(app, ventana);
  HideCaret(nullptr);
  HideCaret(ventana.txtFichero.Handle());
  return Pixeles(ventana.Handle());
}

// A drop lays the window out anew: it must look exactly as a window started with that folder.
TEST(TrabajoPintado, AfterADropTheWindowLooksAsAFreshStartWithThatFolderDoes) {
  const ComApartment com;
  const Application app{kTitulo};
  const std::string root = NewTestFolder();
  PutFile(root + "\\a.url", Shortcut("http://a/"));
  std::string inicial;
  {
    RecordingDialogs cajas;
    TformMenuPrincipal ventana(cajas);
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
    inicial = PixelesTrasMostrarse(app, ventana);
  }
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas);
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr)), nullptr);
  PumpUntilIdle(app, ventana);
  UpdateWindow(ventana.Handle());
  ventana.CambiarOrigen({root});
  const std::string tras = PixelesTrasMostrarse(app, ventana);
  EXPECT_EQ(tras.substr(0, tras.find(':')), inicial.substr(0, inicial.find(':')));
  EXPECT_TRUE(tras == inicial) << "the window differs from a fresh one after the drop";
}

}  // namespace
