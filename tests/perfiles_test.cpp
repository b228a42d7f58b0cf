// Every profile at once: this machine's as ProfileList lists them (a test key stands in for
// HKEY_LOCAL_MACHINE, another for HKEY_USERS) and an old disk's; each profile's Favorites where its
// own registry says, each in its own order from where that order really is, and the report. Also a
// profile's folder given alone, and a hive that can't be read, with its true reason.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/ordenie.h"
#include "export/perfiles.h"
#include "export/textos.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/arbol_ie.h"
#include "support/fixture.h"

namespace {

// HKEY_LOCAL_MACHINE and HKEY_USERS redirected to keys of the test's own for its lifetime.
class Maquina {
 public:
  Maquina() : raiz_("Software\\QuelmaroTests\\Maquina." + std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(raiz_).c_str());
    maquina_ = Crear(HKEY_CURRENT_USER, raiz_ + "\\HKLM");
    usuarios_ = Crear(HKEY_CURRENT_USER, raiz_ + "\\HKU");
    EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, maquina_), ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_USERS, usuarios_), ERROR_SUCCESS);
  }
  ~Maquina() {
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegOverridePredefKey(HKEY_USERS, nullptr);
    RegCloseKey(maquina_);
    RegCloseKey(usuarios_);
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(raiz_).c_str());
  }
  Maquina(const Maquina&) = delete;
  Maquina& operator=(const Maquina&) = delete;

  // An entry of ProfileList, as Windows writes it.
  void Perfil(const std::string& sid, const std::string& carpeta, DWORD estado = 0) {
    const std::string clave = std::string(kClavePerfiles) + "\\" + sid;
    Valor(maquina_, clave, kValorCarpetaPerfil, REG_EXPAND_SZ, Texto16(carpeta));
    Valor(maquina_, clave, "State", REG_DWORD, std::string(reinterpret_cast<const char*>(&estado), 4));
  }
  // A value of the registry HKEY_USERS holds for `sid`, as while its user is logged on.
  void Cargado(const std::string& sid, const std::string& clave, const std::string& nombre, DWORD tipo, const std::string& bytes) {
    Valor(usuarios_, sid + "\\" + clave, nombre, tipo, bytes);
  }
  static std::string Texto16(const std::string& texto) {
    const std::wstring ancho = Wide(texto);
    return std::string(reinterpret_cast<const char*>(ancho.c_str()), (ancho.size() + 1) * sizeof(wchar_t));
  }

 private:
  static HKEY Crear(HKEY padre, const std::string& clave) {
    HKEY hkey = nullptr;
    EXPECT_EQ(RegCreateKeyExW(padre, Wide(clave).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr), ERROR_SUCCESS);
    return hkey;
  }
  static void Valor(HKEY raiz, const std::string& clave, const std::string& nombre, DWORD tipo, const std::string& bytes) {
    HKEY hkey = Crear(raiz, clave);
    EXPECT_EQ(RegSetValueExW(hkey, Wide(nombre).c_str(), 0, tipo, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(hkey);
  }

  std::string raiz_;
  HKEY maquina_ = nullptr, usuarios_ = nullptr;
};

// The test tree's orders, as IE keeps them in a user's registry.
const struct {
  const char* carpeta;
  const char* fichero;
} kOrdenes[] = {{"", "orden-raiz.bin"}, {"\\Noticias", "orden-Noticias.bin"}, {"\\Noticias\\Sub", "orden-Noticias-Sub.bin"},
                {"\\Viejo", "orden-Viejo.bin"}, {"\\Música", "orden-Musica.bin"}};

// Follows the run, as the mode for scripts does.
class Seguimiento final : public IInformePerfiles {
 public:
  void Perfil(std::size_t n, std::size_t total, const TInformePerfil& informe) override {
    lineas.push_back(MsgLineaPerfil(n, total, informe));
  }
  std::vector<std::string> lineas;
};

struct Visto {
  std::string perfil, pagina;
  TResultadoPerfil resultado;
  bool operator==(const Visto& o) const { return perfil == o.perfil && pagina == o.pagina && resultado == o.resultado; }
};
void PrintTo(const Visto& v, std::ostream* os) { *os << v.perfil << " -> " << v.pagina << " (" << MsgResultadoPerfil(v.resultado) << ")"; }

std::vector<Visto> Vistos(const std::vector<TInformePerfil>& informes) {
  std::vector<Visto> vistos;
  for (const TInformePerfil& i : informes) vistos.push_back({i.perfil, i.pagina, i.resultado});
  return vistos;
}

std::string Copia(const std::string& colmena, const std::string& destino) {
  EXPECT_TRUE(CopyFileW(Wide(Colmena(colmena)).c_str(), Wide(destino).c_str(), FALSE)) << destino;
  return destino;
}

// A machine of profiles: ana's plain; luis logged on (his hive held with no sharing, his registry
// loaded); marta's Favorites moved by her registry into her Documents, with a stray Favorites
// folder left behind; pepe with no Favorites folder; rosa's that can't be read; juan's hive cut
// short; vacio with no shortcut; and a second luis from another domain. Left out: the system's
// account, a temporary profile, a backup's entry, and one whose folder is gone.
TEST(Perfiles, EveryProfileOfTheMachineInItsOwnOrderWithAReport) {
  Maquina maquina;
  const std::string base = NewTestFolder();
  const std::string users = base + "\\Users";
  MakeFolder(users);
  MakeFolder(base + "\\Otros");
  const auto perfil = [&](const std::string& carpeta, const std::string& sid, const char* colmena) {
    MakeFolder(carpeta);
    if (colmena != nullptr) Copia(colmena, carpeta + "\\NTUSER.DAT");
    maquina.Perfil(sid, carpeta);
    return carpeta;
  };
  ArbolIE(perfil(users + "\\ana", "S-1-5-21-7-7-7-1001", "ie.dat") + "\\Favorites");
  ArbolIE(perfil(users + "\\luis", "S-1-5-21-7-7-7-1002", "ie.dat") + "\\Favorites");
  const std::string marta = perfil(users + "\\marta", "S-1-5-21-7-7-7-1003", "perfil-movido.dat");
  MakeFolder(marta + "\\Documentos");
  ArbolIE(marta + "\\Documentos\\Mis Favoritos");
  MakeFolder(marta + "\\Favorites");
  PutFile(marta + "\\Favorites\\Perdido.url", Shortcut("http://perdido/"));
  perfil(users + "\\pepe", "S-1-5-21-7-7-7-1004", "ie.dat");
  const std::string rosa = perfil(users + "\\rosa", "S-1-5-21-7-7-7-1005", "ie.dat");
  ArbolIE(rosa + "\\Favorites");
  const std::string juan = perfil(users + "\\juan", "S-1-5-21-7-7-7-1006", nullptr);
  PutFile(juan + "\\NTUSER.DAT", ReadWholeFile(Colmena("ie.dat")).substr(0, 6000));
  ArbolIE(juan + "\\Favorites");
  MakeFolder(perfil(users + "\\vacio", "S-1-5-21-7-7-7-1007", "ie.dat") + "\\Favorites");
  ArbolIE(perfil(base + "\\Otros\\luis", "S-1-5-21-8-8-8-1002", "ie.dat") + "\\Favorites");
  for (const char* fuera : {"sistema", "temporal"}) {
    MakeFolder(users + "\\" + fuera);
    Copia("ie.dat", users + "\\" + fuera + "\\NTUSER.DAT");
    ArbolIE(users + "\\" + fuera + "\\Favorites");
  }
  maquina.Perfil("S-1-5-18", users + "\\sistema");
  maquina.Perfil("S-1-5-21-7-7-7-1008", users + "\\temporal", 0x0800);
  maquina.Perfil("S-1-5-21-7-7-7-1001.bak", users + "\\ana");
  maquina.Perfil("S-1-5-21-7-7-7-1009", users + "\\nadie");
  // luis is logged on: Windows holds his hive, and his registry is loaded.
  HANDLE retenida = CreateFileW(Wide(users + "\\luis\\NTUSER.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(retenida, INVALID_HANDLE_VALUE);
  for (const auto& o : kOrdenes) {
    maquina.Cargado("S-1-5-21-7-7-7-1002", std::string(kClaveOrdenFavoritos) + o.carpeta, kValorOrden, REG_BINARY,
                    ReadWholeFile(Colmena(o.fichero)));
  }
  SetUnixMode(rosa + "\\Favorites", "000");

  const std::string salida = NewTestFolder() + "\\Exportados";
  MakeFolder(salida);
  Seguimiento seguimiento;
  IEtapas etapas;
  const std::vector<TInformePerfil> informes = ExportarPerfiles(PerfilesDelEquipo(), salida, true, seguimiento, etapas);
  SetUnixMode(rosa + "\\Favorites", "755");
  CloseHandle(retenida);

  EXPECT_EQ(Vistos(informes), (std::vector<Visto>{
                                  {base + "\\Otros\\luis", salida + "\\luis.html", TResultadoPerfil::Exportado},
                                  {users + "\\ana", salida + "\\ana.html", TResultadoPerfil::Exportado},
                                  {users + "\\juan", salida + "\\juan.html", TResultadoPerfil::ExportadoIncompleto},
                                  {users + "\\luis", salida + "\\luis (2).html", TResultadoPerfil::Exportado},
                                  {marta, salida + "\\marta.html", TResultadoPerfil::Exportado},
                                  {users + "\\pepe", "", TResultadoPerfil::SinFavoritos},
                                  {rosa, "", TResultadoPerfil::Ilegible},
                                  {users + "\\vacio", "", TResultadoPerfil::SinAccesos},
                              }));
  for (const char* pagina : {"\\luis.html", "\\ana.html", "\\luis (2).html", "\\marta.html"}) {
    EXPECT_EQ(Esquema(Texto(ReadWholeFile(salida + pagina))), kComoIE) << pagina;
  }
  EXPECT_NE(Esquema(Texto(ReadWholeFile(salida + "\\juan.html"))), kComoIE) << "a damaged hive gives no order";
  EXPECT_EQ(Texto(ReadWholeFile(salida + "\\marta.html")).find("Perdido"), std::string::npos);
  EXPECT_EQ(informes[3].orden, "registro cargado (HKEY_USERS\\S-1-5-21-7-7-7-1002)");
  EXPECT_EQ(informes[1].orden, "NTUSER.DAT");
  EXPECT_EQ(informes[2].orden, "ninguno: el NTUSER.DAT está dañado: le falta una parte, o sus datos no son válidos");
  EXPECT_EQ(informes[4].favoritos, marta + "\\Documentos\\Mis Favoritos");
  EXPECT_EQ(informes[4].favoritosSegun, "User Shell Folders");
  EXPECT_EQ(seguimiento.lineas.front(), "[1/8] " + base + "\\Otros\\luis: 14 favoritos en \"" + salida + "\\luis.html\".");
  EXPECT_EQ(seguimiento.lineas.back(), "[8/8] " + users + "\\vacio: sin Favoritos, no hay página. " +
                                           MsgSinAccesosDirectos(users + "\\vacio\\Favorites"));

  // The report: a header, then a row each, as Excel and Import-Csv read it.
  const std::string csv = InformeCsv(informes);
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::string> filas;
  for (std::size_t inicio = 3, fin; (fin = csv.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
    filas.push_back(csv.substr(inicio, fin - inicio));
  }
  ASSERT_EQ(filas.size(), 9u);
  EXPECT_EQ(filas[0], "Perfil;SID;Favoritos;Favoritos según;Página;Favoritos escritos;Partes ilegibles;Orden;Resultado;Detalle");
  EXPECT_EQ(filas[2], users + "\\ana;S-1-5-21-7-7-7-1001;" + users + "\\ana\\Favorites;carpeta del perfil;" + salida +
                          "\\ana.html;14;0;NTUSER.DAT;exportado;");
  EXPECT_EQ(filas[6], users + "\\pepe;S-1-5-21-7-7-7-1004;" + users + "\\pepe\\Favorites;carpeta del perfil;;0;0;NTUSER.DAT;"
                          "sin carpeta de Favoritos;\"No se ha encontrado la carpeta de Favoritos \"\"" + users +
                          "\\pepe\\Favorites\"\".\"");
}

// An old disk's Documents and Settings: each folder with a hive is a profile, but for no one's.
// Frodo's registry names his Favorites by variables that only his logged-on session knew, and by
// the old machine's drive, mapped onto where his profile is now; sam's by a variable of his own;
// marta's on a server's share. The folder without a hive is no profile.
TEST(Perfiles, AnOldDisksProfilesWhereverTheirRegistriesPutTheirFavorites) {
  Maquina maquina;  // this machine lists none of them
  const std::string raiz = NewTestFolder() + "\\Documents and Settings";
  MakeFolder(raiz);
  for (const char* nadie : {"Default User", "All Users", "default", "Public"}) {
    MakeFolder(raiz + "\\" + nadie);
    Copia("ie.dat", raiz + "\\" + nadie + "\\NTUSER.DAT");
    ArbolIE(raiz + "\\" + nadie + "\\Favorites");
  }
  MakeFolder(raiz + "\\Compartido");
  ArbolIE(raiz + "\\Compartido\\Favorites");
  const std::string frodo = raiz + "\\Frodo Baggins";
  MakeFolder(frodo);
  Copia("perfil-xp.dat", frodo + "\\NTUSER.DAT");
  ArbolIE(frodo + "\\Favoritos");
  const std::string sam = raiz + "\\sam";
  MakeFolder(sam);
  Copia("perfil-entorno.dat", sam + "\\NTUSER.DAT");
  MakeFolder(sam + "\\Datos");
  ArbolIE(sam + "\\Datos\\Favoritos");
  const std::string marta = raiz + "\\marta";
  MakeFolder(marta);
  Copia("perfil-red.dat", marta + "\\NTUSER.DAT");
  const std::string servidor = NewTestFolder();
  MakeFolder(servidor + "\\marta");
  ArbolIE(servidor + "\\marta\\Favorites");
  MapShare("servidor", "perfiles$", servidor);

  const std::string salida = NewTestFolder();
  Seguimiento seguimiento;
  IEtapas etapas;
  const std::vector<TInformePerfil> informes = ExportarPerfiles(PerfilesEn(raiz), salida, true, seguimiento, etapas);
  EXPECT_EQ(Vistos(informes), (std::vector<Visto>{{frodo, salida + "\\Frodo Baggins.html", TResultadoPerfil::Exportado},
                                                  {marta, salida + "\\marta.html", TResultadoPerfil::Exportado},
                                                  {sam, salida + "\\sam.html", TResultadoPerfil::Exportado}}));
  ASSERT_EQ(informes.size(), 3u);
  EXPECT_EQ(informes[0].favoritos, frodo + "\\Favoritos");
  EXPECT_EQ(informes[0].favoritosSegun, "Shell Folders");
  EXPECT_EQ(informes[1].favoritos, "\\\\servidor\\perfiles$\\marta\\Favorites");
  EXPECT_EQ(informes[2].favoritos, sam + "\\Datos\\Favoritos");
  for (const TInformePerfil& i : informes) EXPECT_EQ(Esquema(Texto(ReadWholeFile(i.pagina))), kComoIE) << i.perfil;
}

// A profile's folder given alone, as a user who copied his whole profile gives it: its Favorites
// where its registry says, in its order; AppData's stray shortcuts stay out.
TEST(Perfiles, AProfilesFolderGivenAloneIsThatProfile) {
  const std::string perfil = NewTestFolder() + "\\luis";
  MakeFolder(perfil);
  Copia("perfil-movido.dat", perfil + "\\NTUSER.DAT");
  MakeFolder(perfil + "\\Documentos");
  ArbolIE(perfil + "\\Documentos\\Mis Favoritos");
  MakeFolder(perfil + "\\AppData");
  PutFile(perfil + "\\AppData\\Stray.url", Shortcut("http://stray/"));
  for (const bool conservar : {true, false}) {
    SCOPED_TRACE(conservar);
    TOpciones opciones;
    opciones.carpeta = perfil;
    opciones.conservar = conservar;
    RecordingWindow ventana(NewTestFolder() + "\\luis.html");
    EXPECT_EQ(Exportar(ventana, opciones), TResultadoExportacion::Guardada);
    const std::vector<std::string> esquema = Esquema(Texto(ReadWholeFile(ventana.fichero)));
    if (conservar) {
      EXPECT_EQ(esquema, kComoIE);
    }
    EXPECT_EQ(esquema.size(), kComoIE.size()) << "only its Favorites";
  }
}

// The hive beside a backup's Favorites, or the one named, that can't be read: the reason told is
// the true one. Beside, the page is saved in IE's own order and the loss is told; named, nothing is
// saved. A logged-on user's held hive is no loss where this machine has his registry loaded.
TEST(Perfiles, AHiveThatCannotBeReadIsToldWithItsTrueReason) {
  Maquina maquina;
  const struct {
    const char* caso;
    int como;
    std::string causa;
  } casos[] = {
      {"held by its logged-on user", 0,
       "está en uso: Windows lo tiene abierto mientras su usuario tiene la sesión iniciada, o lo tiene abierto otro programa"},
      {"not readable by this user", 1, "no tiene permiso para leerlo"},
      {"a folder", 2, "es una carpeta"},
      {"a text file", 3, "no es un fichero de registro de Windows (NTUSER.DAT)"},
      {"cut short", 4, "está dañado: le falta una parte, o sus datos no son válidos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string perfil = NewTestFolder() + "\\luis";
    MakeFolder(perfil);
    ArbolIE(perfil + "\\Favorites");
    const std::string colmena = perfil + "\\NTUSER.DAT";
    HANDLE retenida = INVALID_HANDLE_VALUE;
    switch (c.como) {
      case 0:
        Copia("ie.dat", colmena);
        retenida = CreateFileW(Wide(colmena).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        break;
      case 1:
        Copia("ie.dat", colmena);
        SetUnixMode(colmena, "000");
        break;
      case 2: MakeFolder(colmena); break;
      case 3: PutFile(colmena, "Windows Registry Editor Version 5.00\r\n"); break;
      default: PutFile(colmena, ReadWholeFile(Colmena("ie.dat")).substr(0, 6000)); break;
    }
    TOpciones opciones;
    opciones.carpeta = perfil + "\\Favorites";
    opciones.conservar = true;
    RecordingWindow ventana(NewTestFolder() + "\\luis.html");
    EXPECT_EQ(Exportar(ventana, opciones), TResultadoExportacion::GuardadaIncompleta);
    EXPECT_EQ(ventana.mensajes, (std::vector<std::pair<TTipoMensaje, std::string>>{
                                    {TTipoMensaje::Advertencia,
                                     MsgExportadaIncompleta(ventana.fichero, {{colmena, TTipoIlegible::Orden, c.causa}})}}));
    EXPECT_NE(Esquema(Texto(ReadWholeFile(ventana.fichero))), kComoIE);

    TOpciones nombrada;
    nombrada.carpeta = perfil + "\\Favorites";
    nombrada.conservar = true;
    nombrada.registro = colmena;
    RecordingWindow otra(NewTestFolder() + "\\luis.html");
    EXPECT_EQ(Exportar(otra, nombrada), TResultadoExportacion::SinFavoritos);
    EXPECT_EQ(otra.mensajes, (std::vector<std::pair<TTipoMensaje, std::string>>{
                                 {TTipoMensaje::Error, MsgRegistroIlegible(colmena, c.causa)}}));
    EXPECT_FALSE(Exists(otra.fichero));

    if (c.como == 0) {
      // The same user logged on, on this machine: his loaded registry has the order.
      maquina.Perfil("S-1-5-21-7-7-7-1100", perfil);
      for (const auto& o : kOrdenes) {
        maquina.Cargado("S-1-5-21-7-7-7-1100", std::string(kClaveOrdenFavoritos) + o.carpeta, kValorOrden, REG_BINARY,
                        ReadWholeFile(Colmena(o.fichero)));
      }
      RecordingWindow cargada(NewTestFolder() + "\\luis.html");
      EXPECT_EQ(Exportar(cargada, opciones), TResultadoExportacion::Guardada);
      EXPECT_EQ(Esquema(Texto(ReadWholeFile(cargada.fichero))), kComoIE);
    }
    if (retenida != INVALID_HANDLE_VALUE) CloseHandle(retenida);
    if (c.como == 1) SetUnixMode(colmena, "644");
  }
  TOpciones ausente;
  ausente.carpeta = NewTestFolder();
  PutFile(*ausente.carpeta + "\\a.url", Shortcut("http://a/"));
  ausente.conservar = true;
  ausente.registro = *ausente.carpeta + "\\NTUSER.DAT";
  RecordingWindow ventana(NewTestFolder() + "\\a.html");
  EXPECT_EQ(Exportar(ventana, ausente), TResultadoExportacion::SinFavoritos);
  EXPECT_EQ(ventana.mensajes, (std::vector<std::pair<TTipoMensaje, std::string>>{
                                  {TTipoMensaje::Error, MsgRegistroIlegible(*ausente.registro, "no existe")}}));
}

// A hive file of any size is read whole: smaller than a read's piece, exactly one, several, and
// holding more than its header declares; an empty file is no hive.
TEST(Perfiles, HiveFilesOfAnySizeAreReadWhole) {
  const std::string bueno = ReadWholeFile(Colmena("reged.dat"));
  const std::string carpeta = NewTestFolder();
  const struct {
    const char* caso;
    std::size_t tamano;
  } casos[] = {{"as written", bueno.size()}, {"a mebibyte", 1u << 20}, {"two and a half mebibytes", 5u << 19}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string fichero = carpeta + "\\" + std::to_string(c.tamano) + ".dat";
    PutFile(fichero, bueno + std::string(c.tamano - bueno.size(), '\0'));
    const TRegistroColmena colmena(fichero);
    ASSERT_TRUE(colmena.Leido());
    const std::optional<RegistryValue> valor = colmena.Valor(kClaveOrdenFavoritos, kValorOrden);
    ASSERT_TRUE(valor.has_value());
    EXPECT_TRUE(valor->data == ReadWholeFile(Colmena("orden-raiz.bin")));
  }
  PutFile(carpeta + "\\vacio.dat", "");
  EXPECT_EQ(TRegistroColmena(carpeta + "\\vacio.dat").Lectura().estado, TEstadoFicheroColmena::NoEsColmena);
}

// The report of no profile is its header alone; a field holding the separator, a quote or a line
// end is quoted, and one a spreadsheet would take for a formula starts with an apostrophe.
TEST(Perfiles, TheReportQuotesWhatItMustAndNoFieldIsAFormula) {
  EXPECT_EQ(InformeCsv({}), "\xEF\xBB\xBFPerfil;SID;Favoritos;Favoritos según;Página;Favoritos escritos;Partes ilegibles;"
                            "Orden;Resultado;Detalle\r\n");
  TInformePerfil raro;
  raro.perfil = "C:\\Users\\=cmd|' /C calc'!A0";
  raro.sid = "-S-1";
  raro.favoritos = "+x";
  raro.favoritosSegun = "@SUM(A1)";
  raro.pagina = "C:\\p;q.html";
  raro.escritos = 7;
  raro.orden = "dice \"hola\"";
  raro.detalle = "una\r\notra";
  raro.resultado = TResultadoPerfil::Exportado;
  const std::string csv = InformeCsv({raro});
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "C:\\Users\\=cmd|' /C calc'!A0;'-S-1;'+x;'@SUM(A1);\"C:\\p;q.html\";7;0;\"dice \"\"hola\"\"\";exportado;"
            "\"una\r\notra\"\r\n");
}

}  // namespace
