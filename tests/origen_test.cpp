// A Favorites folder other than the registry's as the window's source: dropped on the window or
// given to the program, shown whole, and exported as the mode for scripts exports it; and what
// can't be a source.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/textos.h"
#include "ui/Textos.h"
#include "platform/path.h"
#include "platform/text.h"
#include "resource.h"
#include "support/fixture.h"
#include "support/scale.h"
#include "support/ui_fixture.h"
#include "ui/LineaOrdenes.h"

namespace {

// What the shell posts to a window that accepts files when they are dropped on it.
void Soltar(HWND window, const std::vector<std::string>& rutas) {
  std::wstring lista;
  for (const std::string& ruta : rutas) lista += Wide(ruta) + L'\0';
  lista += L'\0';
  HGLOBAL memoria = GlobalAlloc(GHND, sizeof(DROPFILES) + lista.size() * sizeof(wchar_t));
  auto* soltado = static_cast<DROPFILES*>(GlobalLock(memoria));
  soltado->pFiles = sizeof(DROPFILES);
  soltado->pt = POINT{40, 60};
  soltado->fWide = TRUE;
  std::memcpy(soltado + 1, lista.data(), lista.size() * sizeof(wchar_t));
  GlobalUnlock(memoria);
  ASSERT_TRUE(PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memoria), 0));
}

// A shortcut in the root and another in an accented folder.
std::string ArbolPequeno(const std::string& raiz) {
  if (!Exists(raiz)) MakeFolder(raiz);
  PutFile(raiz + "\\Buscador.url", Shortcut("http://buscador.example/"));
  MakeFolder(raiz + "\\Música");
  PutFile(raiz + "\\Música\\Canción.url", Shortcut("http://cancion.example/?a=1&b=2"));
  return raiz;
}

std::string Programa() {
  std::string exe = QUELMARO_EXE;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : exe) c = c == '/' ? '\\' : c;
  return "Z:" + exe;
}

// The page that Quelmaro.exe's mode for scripts writes for `carpeta`.
std::string PaginaDelModoParaScripts(const std::string& carpeta) {
  const std::string pagina = NewTestFolder() + "\\script.html";
  std::wstring linea = Wide("\"" + Programa() + "\" /exportar \"" + pagina + "\" /carpeta \"" + carpeta + "\"");
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  EXPECT_TRUE(CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso));
  WaitForSingleObject(proceso.hProcess, 60000);
  DWORD codigo = 99;
  GetExitCodeProcess(proceso.hProcess, &codigo);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  EXPECT_EQ(codigo, 0u) << carpeta;
  return ReadWholeFile(pagina);
}

// The folder's line: shown, naming the folder whole, every wrapped line of it inside the window.
void EsperaCarpetaVisible(HWND ventana, const std::string& carpeta, const std::string& titulo) {
  HWND linea = GetDlgItem(ventana, IDC_LCARPETA);
  EXPECT_TRUE(IsWindowVisible(linea));
  EXPECT_EQ(Control(linea).Text(), kEtiquetaCarpeta + carpeta);
  EXPECT_EQ(Control(ventana).Text(), titulo);
  RECT sitio = ClientRectOf(linea), area;
  GetClientRect(ventana, &area);
  EXPECT_LE(sitio.bottom, ClientRectOf(GetDlgItem(ventana, IDC_LABEL1)).top);
  EXPECT_LE(sitio.right, area.right);
  RECT dentro;
  GetClientRect(linea, &dentro);
  const SIZE necesita = TextExtent(linea, reinterpret_cast<HFONT>(SendMessageW(linea, WM_GETFONT, 0, 0)),
                                   Control(linea).WideText(), kWrappedText, dentro.right);
  EXPECT_LE(necesita.cy, dentro.bottom) << "the path is cut";
  EXPECT_LE(ClientRectOf(GetDlgItem(ventana, IDC_LWEB)).bottom, area.bottom);
}

class Origen : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    arbol = ArbolPequeno(NewTestFolder() + "\\Favorites");
    form.opAbrir.SetChecked(false);
  }

  void Convertir(TformMenuPrincipal& ventana, const std::string& salida) {
    ventana.txtFichero.SetText(salida);
    SendMessageW(ventana.Handle(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED),
                 reinterpret_cast<LPARAM>(ventana.Button2.Handle()));
    PumpUntilIdle(ventana);
  }

  std::string arbol;
};

TEST_F(Origen, WithoutAFolderTheWindowIsTheRegistrysAsItWas) {
  EXPECT_FALSE(form.Origen().has_value());
  EXPECT_FALSE(IsWindowVisible(Item(IDC_LCARPETA)));
  EXPECT_EQ(Control(Window()).Text(), "Quelmaro");
  EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(Origen, DroppedFolderIsShownAndExportedAsTheModeForScriptsExportsIt) {
  Soltar(Window(), {arbol});
  Pump();
  EXPECT_TRUE(dialogs.cajas.empty());
  EXPECT_EQ(form.Origen(), arbol);
  EsperaCarpetaVisible(Window(), arbol, "Favorites - Quelmaro");
  SaveScreenshot(Window(), "ventana-carpeta-soltada.png");

  const std::string salida = NewTestFolder() + "\\Favoritos.html";
  Convertir(form, salida);
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Informacion", std::string(kMsgExportada) + salida}}));
  EXPECT_EQ(ReadWholeFile(salida), PaginaDelModoParaScripts(arbol));
}

// A whole profile's folder dropped, as a user who copied his profile drops it: its Favorites,
// where its registry says, and a page named after the profile; its shortcuts elsewhere stay out.
// Its registry is read once, when it is dropped: dropped again while its hive is held, the page is
// saved and the window warns that its registry could not be read (and, keeping IE's order, that
// the order is lost), saying why.
TEST_F(Origen, DroppedProfileFolderIsThatProfilesFavorites) {
  const std::string perfil = NewTestFolder() + "\\luis";
  MakeFolder(perfil);
  ArbolPequeno(perfil + "\\Favorites");
  MakeFolder(perfil + "\\AppData");
  PutFile(perfil + "\\AppData\\Stray.url", Shortcut("http://stray/"));
  const std::string colmena = perfil + "\\NTUSER.DAT";
  ASSERT_TRUE(CopyFileW(Wide(Colmena("ie.dat")).c_str(), Wide(colmena).c_str(), FALSE));
  Soltar(Window(), {perfil});
  Pump();
  EXPECT_TRUE(dialogs.cajas.empty());
  EXPECT_EQ(form.Origen(), perfil);
  EXPECT_EQ(LastName(form.txtFichero.Text()), "Favoritos de luis.html");

  const std::string salida = NewTestFolder() + "\\luis.html";
  Convertir(form, salida);
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Informacion", std::string(kMsgExportada) + salida}}));
  EXPECT_EQ(ReadWholeFile(salida), PaginaDelModoParaScripts(perfil + "\\Favorites"));

  HANDLE retenida = CreateFileW(Wide(colmena).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(retenida, INVALID_HANDLE_VALUE);
  Soltar(Window(), {perfil});
  Pump();
  const std::string enUso = "está en uso: Windows lo tiene abierto mientras su usuario tiene la sesión iniciada, o lo tiene abierto otro programa";
  const TIlegible registro{colmena, TTipoIlegible::Registro, enUso};
  for (const bool conservar : {false, true}) {
    SCOPED_TRACE(conservar);
    dialogs.cajas.clear();
    form.opConservar.SetChecked(conservar);
    Convertir(form, salida);
    std::vector<TIlegible> ilegibles = {registro};
    if (conservar) ilegibles.push_back({colmena, TTipoIlegible::Orden, enUso});
    EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Advertencia", MsgExportadaIncompleta(salida, ilegibles)}}));
    EXPECT_EQ(ReadWholeFile(salida).find("Stray"), std::string::npos);
  }
  CloseHandle(retenida);
}

TEST_F(Origen, WhatCannotBeASourceIsToldAndChangesNothing) {
  Soltar(Window(), {arbol});
  Pump();
  ASSERT_EQ(form.Origen(), arbol);

  const std::string otra = ArbolPequeno(NewTestFolder());
  const std::string borrada = NewTestFolder();
  RemoveDirectoryW(Wide(borrada).c_str());
  const std::string sinAccesos = NewTestFolder();
  MakeFolder(sinAccesos + "\\Fotos");
  PutFile(sinAccesos + "\\Fotos\\playa.jpg", "jpeg");
  PutFile(sinAccesos + "\\desktop.ini", "[.ShellClassInfo]\r\n");
  const std::string ilegible = ArbolPequeno(NewTestFolder());
  SetUnixMode(ilegible, "000");

  const struct {
    const char* caso;
    std::vector<std::string> soltado;
    std::string dicho;
  } casos[] = {
      {"a file", {arbol + "\\Buscador.url"}, MsgNoEsCarpeta(arbol + "\\Buscador.url")},
      {"two folders at once", {otra, arbol}, kMsgVariosElementos},
      {"a folder removed after the drop", {borrada}, MsgSinCarpeta(borrada)},
      {"a folder without any shortcut", {sinAccesos}, MsgSinAccesosDirectos(sinAccesos)},
      {"a folder that can't be read", {ilegible}, MsgCarpetaIlegible(ilegible, "no tiene permiso para ver lo que contiene")},
      {"a folder on a drive that isn't there", {"W:\\Favoritos"}, MsgCarpetaIncomprobable("W:\\Favoritos", "su unidad no existe en este equipo")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    dialogs.cajas.clear();
    Soltar(Window(), c.soltado);
    Pump();
    EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Error", c.dicho}}));
    EXPECT_EQ(form.Origen(), arbol);
    EsperaCarpetaVisible(Window(), arbol, "Favorites - Quelmaro");
  }
  SetUnixMode(ilegible, "755");
}

// A folder whose only shortcuts lie where they can't be read is no folder without Favorites: it is
// taken, and its export warns of what couldn't be read.
TEST_F(Origen, AFolderWhoseShortcutsCanNotBeReadIsTakenAndItsExportWarns) {
  const std::string carpeta = NewTestFolder();
  MakeFolder(carpeta + "\\Cerrada");
  PutFile(carpeta + "\\Cerrada\\Oculto.url", Shortcut("http://oculto/"));
  SetUnixMode(carpeta + "\\Cerrada", "000");
  Soltar(Window(), {carpeta});
  Pump();
  EXPECT_TRUE(dialogs.cajas.empty());
  EXPECT_EQ(form.Origen(), carpeta);
  const std::string salida = NewTestFolder() + "\\Favoritos.html";
  Convertir(form, salida);
  SetUnixMode(carpeta + "\\Cerrada", "755");
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Advertencia", MsgExportadaIncompleta(salida, {{carpeta + "\\Cerrada", TTipoIlegible::Carpeta}})}}));
}

// A backup's export never takes the place of the user's own page unasked: the file box proposes a
// page named after the folder, beside the user's, unless the user chose another name.
TEST_F(Origen, FolderGivenProposesAPageOfItsOwnUnlessTheUserChoseOne) {
  const std::string propio = form.txtFichero.Text();
  Soltar(Window(), {arbol});
  Pump();
  const std::string perfil = LastName(arbol.substr(0, arbol.rfind('\\')));
  EXPECT_EQ(form.txtFichero.Text(), FolderOf(propio) + "\\Favoritos de " + perfil + ".html");

  const std::string elegido = NewTestFolder() + "\\mio.html";
  form.txtFichero.SetText(elegido);
  Soltar(Window(), {ArbolPequeno(NewTestFolder() + "\\Otra")});
  Pump();
  EXPECT_EQ(form.txtFichero.Text(), elegido);
}

// With its check box ticked, the window exports a backup as IE showed it: the order from the hive
// beside it, the Favorites Bar on the browser's bar. Unticked, as ever.
TEST_F(Origen, CheckBoxKeepsTheOrderAndTheBarOfABackup) {
  const std::string perfil = NewTestFolder() + "\\ana";
  MakeFolder(perfil);
  const std::string favoritos = perfil + "\\Favorites";
  MakeFolder(favoritos);
  PutFile(favoritos + "\\Buscador.url", Shortcut("http://buscador.example/"));
  MakeFolder(favoritos + "\\Noticias");
  PutFile(favoritos + "\\Noticias\\Diario.url", Shortcut("http://diario.example/"));
  MakeFolder(favoritos + "\\Links");
  PutFile(favoritos + "\\Links\\barra.url", Shortcut("http://barra.example/"));
  ASSERT_TRUE(CopyFileW(Wide(Colmena("ie.dat")).c_str(), Wide(perfil + "\\NTUSER.DAT").c_str(), FALSE));
  Soltar(Window(), {favoritos});
  Pump();
  ASSERT_EQ(form.Origen(), favoritos);

  const std::string salida = NewTestFolder() + "\\Favoritos.html";
  Convertir(form, salida);
  const std::string normal = ReadWholeFile(salida);
  EXPECT_LT(normal.find(">Buscador<"), normal.find(">Links<")) << "without the choice, the one order of old";
  EXPECT_EQ(normal.find("PERSONAL_TOOLBAR_FOLDER"), std::string::npos);

  form.opConservar.SetChecked(true);
  Convertir(form, salida);
  const std::string comoIE = ReadWholeFile(salida);
  EXPECT_LT(comoIE.find(">Noticias<"), comoIE.find(">Buscador<"));
  EXPECT_LT(comoIE.find(">Buscador<"), comoIE.find(">Links<"));
  EXPECT_NE(comoIE.find("PERSONAL_TOOLBAR_FOLDER=\"true\">Links</H3>"), std::string::npos);
  EXPECT_TRUE(form.opConservar.Checked());
}

// A folder whose name ends in a dot or a space is that folder, dropped or given at start, and not
// its namesake without them.
TEST_F(Origen, FolderWhoseNameEndsInADotOrASpaceIsThatFolder) {
  const std::string base = NewTestFolder();
  for (const char* nombre : {"Copia.", "Copia ", "Copia"}) {
    MakeFolder(ExtendedPath(base + "\\" + nombre));
    PutFile(ExtendedPath(base + "\\" + nombre + "\\cual.url"), Shortcut(std::string("http://") + nombre + "|/"));
  }
  for (const char* nombre : {"Copia.", "Copia "}) {
    SCOPED_TRACE(nombre);
    const std::string carpeta = base + "\\" + nombre;
    for (const bool soltada : {true, false}) {
      RecordingDialogs cajas;
      TformMenuPrincipal ventana(cajas);
      ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), soltada ? std::vector<std::string>{} : std::vector<std::string>{carpeta}),
                nullptr);
      if (soltada) Soltar(ventana.Handle(), {carpeta});
      PumpUntilIdle(ventana);
      EXPECT_TRUE(cajas.cajas.empty());
      EXPECT_EQ(ventana.Origen(), carpeta);
      ventana.opAbrir.SetChecked(false);
      const std::string salida = NewTestFolder() + "\\Favoritos.html";
      Convertir(ventana, salida);
      EXPECT_NE(ReadWholeFile(salida).find(std::string("http://") + nombre + "|/"), std::string::npos) << "another folder was exported";
    }
  }
}

// Explorer hands the program a folder dragged onto it, or chosen in its context menu, as its one
// argument: relative from a console, a drive root, any script, any length.
TEST_F(Origen, ProgramStartedWithAFolderShowsAndExportsIt) {
  const std::string referencia = PaginaDelModoParaScripts(arbol);
  const std::string padre = arbol.substr(0, arbol.rfind('\\'));
  MapDrive('u', arbol);
  const std::string raro = ArbolPequeno(NewTestFolder() + "\\Copia de Ελένη 😀");
  std::string hondo = NewTestFolder();
  while (hondo.size() < 300) MakeFolder(hondo += "\\Carpeta con un nombre largo");
  ArbolPequeno(hondo);

  char anterior[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, anterior);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(padre).c_str()));
  const struct {
    std::string argumento, carpeta, titulo;
  } casos[] = {
      {"Favorites", arbol, "Favorites - Quelmaro"},
      {"U:\\", "U:\\", "U:\\ - Quelmaro"},
      {raro, raro, "Copia de Ελένη 😀 - Quelmaro"},
      {hondo, hondo, "Carpeta con un nombre largo - Quelmaro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumento);
    RecordingDialogs cajas;
    TformMenuPrincipal ventana(cajas);
    ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {c.argumento}), nullptr);
    PumpUntilIdle(ventana);
    EXPECT_TRUE(cajas.cajas.empty());
    EXPECT_EQ(ventana.Origen(), c.carpeta);
    EsperaCarpetaVisible(ventana.Handle(), c.carpeta, c.titulo);
    if (c.carpeta == hondo) SaveScreenshot(ventana.Handle(), "ventana-carpeta-larga.png");
    ventana.opAbrir.SetChecked(false);
    const std::string salida = NewTestFolder() + "\\Favoritos.html";
    Convertir(ventana, salida);
    EXPECT_EQ(ReadWholeFile(salida), referencia);
  }
  SetCurrentDirectoryA(anterior);
}

TEST_F(Origen, ProgramStartedWithWhatCannotBeASourceSaysSoOverTheRegistrysWindow) {
  RecordingDialogs cajas;
  TformMenuPrincipal ventana(cajas);
  ASSERT_NE(ventana.Crear(GetModuleHandleW(nullptr), {arbol + "\\Buscador.url"}), nullptr);
  PumpUntilIdle(ventana);
  EXPECT_EQ(cajas.cajas, (std::vector<Caja>{{"Error", MsgNoEsCarpeta(arbol + "\\Buscador.url")}}));
  EXPECT_FALSE(ventana.Origen().has_value());
  EXPECT_EQ(Control(ventana.Handle()).Text(), "Quelmaro");
}

TEST(LineaOrdenes, PlainPathsOpenTheWindowAndSwitchesRunWithoutIt) {
  using TModo = TArranque::TModo;
  const struct {
    const wchar_t* linea;
    TModo modo;
    std::vector<std::string> elementos;
    std::string pagina, carpetaPaginas;
    bool red;
  } casos[] = {
      {L"Quelmaro.exe", TModo::Ventana, {}, "", "", false},
      {L"\"C:\\Program Files\\Quelmaro\\Quelmaro.exe\" \"D:\\copia\\Users\\luis\\Favorites\"", TModo::Ventana,
       {"D:\\copia\\Users\\luis\\Favorites"}, "", "", false},
      {L"Quelmaro.exe \"D:\\\"", TModo::Ventana, {"D:\\"}, "", "", false},
      {L"Quelmaro.exe C:\\a C:\\b", TModo::Ventana, {"C:\\a", "C:\\b"}, "", "", false},
      {L"Quelmaro.exe /?", TModo::Uso, {}, "", "", false},
      {L"Quelmaro.exe /exportar C:\\x.html", TModo::Exportar, {}, "C:\\x.html", "", false},
      {L"Quelmaro.exe /perfiles C:\\Exportados", TModo::Perfiles, {}, "", "C:\\Exportados", false},
      {L"Quelmaro.exe /RED /perfiles C:\\Exportados /conservar", TModo::Perfiles, {}, "", "C:\\Exportados", true},
      {L"Quelmaro.exe /exportar C:\\x.html /red", TModo::UsoIncorrecto, {}, "", "", false},
      {L"Quelmaro.exe /perfiles C:\\Exportados /red -red", TModo::UsoIncorrecto, {}, "", "", false},
      {L"Quelmaro.exe /perfiles /red", TModo::UsoIncorrecto, {}, "", "", false},
      {L"Quelmaro.exe C:\\a /exportar C:\\x.html", TModo::UsoIncorrecto, {}, "", "", false},
      {L"Quelmaro.exe /importar C:\\a", TModo::UsoIncorrecto, {}, "", "", false},
  };
  for (const auto& c : casos) {
    const TArranque arranque = LeerLineaOrdenes(c.linea);
    EXPECT_EQ(arranque.modo, c.modo) << Utf8(c.linea);
    EXPECT_EQ(arranque.elementos, c.elementos) << Utf8(c.linea);
    EXPECT_EQ(arranque.pagina, c.pagina) << Utf8(c.linea);
    EXPECT_EQ(arranque.carpetaPaginas, c.carpetaPaginas) << Utf8(c.linea);
    EXPECT_EQ(arranque.red, c.red) << Utf8(c.linea);
  }
}

}  // namespace
