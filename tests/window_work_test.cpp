// The window while it works: the export and a folder's check run beside it, it shows how far
// they have got, it stops them at once when closed, and it paints itself whole after each change.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/textos.h"
#include "ui/Textos.h"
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

// A window of its own whose work is held at its fifth shortcut until the test lets it go.
class Retenida : public testing::Test {
 protected:
  void SetUp() override {
    root = ArbolDeTrescientos();
    carpeta = NewTestFolder();
    out = carpeta + "\\Favoritos.html";
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
    PumpUntilIdle(ventana);
    ventana.txtFichero.SetText(out);
    ventana.opAbrir.SetChecked(false);
  }
  void Click(int id) {
    SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(ventana.Handle(), id)));
  }
  // The window's own loop for `ms`, as a user's time passes.
  void Esperar(DWORD ms) {
    const ULONGLONG hasta = GetTickCount64() + ms;
    while (GetTickCount64() < hasta) {
      ProcessMessages(ventana.Handle());
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  bool Activo(int id) const { return IsWindowEnabled(GetDlgItem(ventana.Handle(), id)) != FALSE; }

  const ComApartment com;
  const Application app{kTitulo};
  Retenedor retenedor{6};  // the folder's check reads one shortcut; the export's fifth is the sixth
  RecordingDialogs cajas;
  TformMenuPrincipal ventana{cajas, &retenedor};
  std::string root, carpeta, out;
};

// Held at its fifth shortcut, the export runs beside a window that paints, counts and answers;
// what would start other work is disabled, and drops are refused. All is as it was afterwards.
TEST_F(Retenida, WhileTheExportIsHeldTheWindowPaintsCountsAndAnswers) {
  Click(IDC_BUTTON2);
  ASSERT_TRUE(retenedor.EsperarRetenido());
  Esperar(400);
  EXPECT_TRUE(Ocupada(ventana));
  EXPECT_TRUE(IsWindowVisible(ventana.LProgreso.Handle()));
  EXPECT_EQ(ventana.LProgreso.Text(), MsgLeidos(5));
  InvalidateRect(ventana.Handle(), nullptr, TRUE);
  Esperar(200);
  EXPECT_FALSE(GetUpdateRect(ventana.Handle(), nullptr, FALSE)) << "the window did not paint";
  EXPECT_FALSE(Activo(IDC_BUTTON2));
  EXPECT_FALSE(Activo(IDC_BSELECCIONAR));
  EXPECT_FALSE(Activo(IDC_LWEB));
  EXPECT_TRUE(Activo(IDC_BSALIR)) << "Salir must stop the work";
  EXPECT_TRUE(GetWindowLongPtrW(ventana.txtFichero.Handle(), GWL_STYLE) & ES_READONLY) << "the name being saved to";
  EXPECT_FALSE(GetWindowLongPtrW(ventana.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "drops are refused";
  Click(IDC_BUTTON2);  // what a click that got through would do: nothing
  EXPECT_TRUE(cajas.cajas.empty());

  retenedor.Soltar();
  PumpUntilIdle(ventana);
  EXPECT_FALSE(Ocupada(ventana));
  EXPECT_FALSE(IsWindowVisible(ventana.LProgreso.Handle()));
  EXPECT_EQ(cajas.cajas, (std::vector<Caja>{{"Informacion", std::string(kMsgExportada) + out}}));
  EXPECT_EQ(retenedor.Leidos(), 301u) << "one export, and the check's one shortcut";
  for (const int id : {IDC_BUTTON2, IDC_BSELECCIONAR, IDC_LWEB}) EXPECT_TRUE(Activo(id)) << id;
  EXPECT_FALSE(GetWindowLongPtrW(ventana.txtFichero.Handle(), GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(GetWindowLongPtrW(ventana.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// Esc, "Salir" and the close box: the window goes at once, the walk stops at its next shortcut,
// nothing is written and nothing is left.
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
    Retenedor retenedor(6);
    RecordingDialogs cajas;
    TformMenuPrincipal ventana(cajas, &retenedor);
    const Application app{kTitulo};
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
    PumpUntilIdle(ventana);
    const std::string carpeta = NewTestFolder();
    const std::string salida = carpeta + "\\Favoritos.html";
    PutFile(salida, "earlier");
    ventana.txtFichero.SetText(salida);
    SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), 0);
    ASSERT_TRUE(retenedor.EsperarRetenido());
    SendMessageW(ventana.Handle(), c.mensaje, c.wparam, 0);
    EXPECT_FALSE(IsWindowVisible(ventana.Handle())) << "still on screen after it was closed";
    retenedor.Soltar();
    PumpUntilIdle(ventana);
    EXPECT_FALSE(IsWindow(ventana.Handle()));
    EXPECT_LE(retenedor.Leidos(), 7u) << "the walk went on after the close";
    EXPECT_TRUE(cajas.cajas.empty());
    EXPECT_EQ(ReadWholeFile(salida), "earlier");
    EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
  }
}

HWND gPropietaria = nullptr;
void CALLBACK OtraCaja(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  MessageBoxW(gPropietaria, L"Otra", L"Otra caja", MB_OK);
}

// The end of the work that comes while a box of another's is up waits until it is closed: the
// save and its boxes never run nested inside another modal loop.
TEST_F(Retenida, EndOfTheWorkInsideAnotherModalLoopWaitsForItsEnd) {
  Click(IDC_BUTTON2);
  ASSERT_TRUE(retenedor.EsperarRetenido());
  std::vector<Caja> dentro;
  bool ocupadaDentro = false, guardadaDentro = true;
  DialogDriver caja("Otra caja", [&](HWND otra) {
    retenedor.Soltar();
    ASSERT_TRUE(retenedor.EsperarPagina());
    // The work's end arrives here, inside the box's loop, as it would during a drag of the title bar.
    const ULONGLONG hasta = GetTickCount64() + 1000;
    for (MSG m; GetTickCount64() < hasta;) {
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      Sleep(20);
    }
    dentro = cajas.cajas;
    ocupadaDentro = Ocupada(ventana);
    guardadaDentro = Exists(out);
    PostMessageW(otra, WM_COMMAND, IDOK, 0);
  });
  // Shown from a message the window's loop handles, as a box, a drag or a menu always is.
  gPropietaria = ventana.Handle();
  SetTimer(nullptr, 0, 10, OtraCaja);
  const ULONGLONG hasta = GetTickCount64() + 20000;
  while (!caja.Ran() && GetTickCount64() < hasta) {
    ProcessMessages(ventana.Handle());
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  ASSERT_TRUE(caja.Ran());
  EXPECT_TRUE(dentro.empty()) << "a box of the export's came up inside another's loop";
  EXPECT_TRUE(ocupadaDentro);
  EXPECT_FALSE(guardadaDentro) << "the page was saved inside another's loop";
  PumpUntilIdle(ventana);
  EXPECT_EQ(cajas.cajas, (std::vector<Caja>{{"Informacion", std::string(kMsgExportada) + out}}));
  EXPECT_TRUE(Exists(out));
}

// A folder given at start is checked once the window is on screen and painted: its check would
// otherwise compete with the window's making.
TEST(TrabajoAlEmpezar, CheckOfAFolderGivenAtStartBeginsOnceTheWindowIsOnScreen) {
  const ComApartment com;
  const Application app{kTitulo};
  const std::string root = ArbolDeTrescientos();
  Retenedor retenedor(1);
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas, &retenedor);
  bool visible = false, pintada = false;
  retenedor.alRetener = [&] {
    visible = IsWindowVisible(ventana.Handle()) != FALSE;
    pintada = !GetUpdateRect(ventana.Handle(), nullptr, FALSE);
  };
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
  ASSERT_TRUE(retenedor.EsperarRetenido());
  EXPECT_TRUE(visible);
  EXPECT_TRUE(pintada) << "the check began before the window was painted";
  retenedor.Soltar();
  PumpUntilIdle(ventana);
  EXPECT_EQ(ventana.Origen(), root);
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
            (std::vector<Caja>{{"Advertencia", MsgExportadaIncompleta(out, {{root + "\\Cerrada", TTipoIlegible::Carpeta}})}}));
  EXPECT_NE(ReadWholeFile(out).find("<DT><H3>Cerrada</H3>"), std::string::npos);
}

// The window is on screen at once, and starts no export until the folder is checked.
TEST_F(Trabajo, WindowGivenAFolderShowsAtOnceAndExportsOnlyOnceItIsChecked) {
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas);
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {root}), nullptr);
  EXPECT_TRUE(IsWindowVisible(ventana.Handle()));
  EXPECT_TRUE(Ocupada(ventana));
  EXPECT_EQ(ventana.LProgreso.Text(), kMsgComprobando);
  ventana.txtFichero.SetText(out);
  SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), 0);
  PumpUntilIdle(ventana);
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

std::string PixelesTrasMostrarse(TformMenuPrincipal& ventana) {
  PumpUntilIdle(ventana);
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
    inicial = PixelesTrasMostrarse(ventana);
  }
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas);
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr)), nullptr);
  PumpUntilIdle(ventana);
  UpdateWindow(ventana.Handle());
  ventana.CambiarOrigen({root});
  const std::string tras = PixelesTrasMostrarse(ventana);
  EXPECT_EQ(tras.substr(0, tras.find(':')), inicial.substr(0, inicial.find(':')));
  EXPECT_TRUE(tras == inicial) << "the window differs from a fresh one after the drop";
}

}  // namespace

namespace {

// COM's interfaces have no virtual destructor: COM objects are freed through Release.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The taskbar's list, as a test of its own registers it for this process: it records what the
// window asks of each button.
class ListaDePrueba final : public ITaskbarList3, public IClassFactory {
 public:
  std::vector<std::string> pedido;  // "HrInit", "estado N"

  // IUnknown, for both: one object, never freed while the test runs.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 || iid == IID_ITaskbarList3) {
      *objeto = static_cast<ITaskbarList3*>(this);
    } else if (iid == IID_IClassFactory) {
      *objeto = static_cast<IClassFactory*>(this);
    } else {
      *objeto = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** objeto) override {
    return QueryInterface(iid, objeto);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE HrInit() override {
    pedido.push_back("HrInit");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG estado) override {
    pedido.push_back("estado " + std::to_string(estado));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG, ULONGLONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return S_OK; }
};

// The button's progress starts only once the taskbar says the button exists, and again when it
// says so again (Explorer started anew), and ends with the work.
TEST_F(Retenida, TaskbarShowsTheWorkOnceItsButtonExistsAndAgainAfterExplorerRestarts) {
  ListaDePrueba lista;
  DWORD registro = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_TaskbarList, static_cast<IClassFactory*>(&lista), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &registro),
            S_OK);
  const UINT creado = RegisterWindowMessageW(L"TaskbarButtonCreated");
  const std::string ocupado = "estado " + std::to_string(TBPF_INDETERMINATE);
  const std::string libre = "estado " + std::to_string(TBPF_NOPROGRESS);

  Click(IDC_BUTTON2);
  ASSERT_TRUE(retenedor.EsperarRetenido());
  Esperar(100);
  EXPECT_TRUE(lista.pedido.empty()) << "the button was told something before it existed";
  SendMessageW(ventana.Handle(), creado, 0, 0);
  EXPECT_EQ(lista.pedido, (std::vector<std::string>{"HrInit", ocupado}));
  SendMessageW(ventana.Handle(), creado, 0, 0);  // Explorer started anew
  EXPECT_EQ(lista.pedido, (std::vector<std::string>{"HrInit", ocupado, "HrInit", ocupado}));
  retenedor.Soltar();
  PumpUntilIdle(ventana);
  EXPECT_EQ(lista.pedido.back(), libre);
  CoRevokeClassObject(registro);
}

}  // namespace
