// Walking a real Favorites tree: which files and folders become entries, with what paths and levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "export/recorrido.h"
#include "export/textos.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "platform/path.h"
#include "support/fixture.h"

namespace {

std::vector<std::string> Walk(const std::string& root) {
  IEtapas etapas;
  std::vector<std::string> entries;
  for (const TUrlRec& e : LeerFavoritos(root, etapas).lista) {
    entries.push_back(e.Carpeta + "|" + e.Nombre + "|" + e.Url + "|" + std::to_string(e.Nivel));
  }
  return entries;
}

// A user who holds many of his shortcuts open costs the walk a few seconds in all: each held one
// is on the page without its address and told as held; the rest are read.
TEST(Walk, ManyHeldShortcutsCostOneBudgetAndAreEachTold) {
  const std::string root = NewTestFolder();
  std::vector<HANDLE> holders;
  for (int i = 0; i < 200; ++i) {
    const std::string file = root + "\\held" + std::to_string(i) + ".url";
    PutFile(file, Shortcut("http://held/"));
    holders.push_back(CreateFileW(Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(holders.back(), INVALID_HANDLE_VALUE);
  }
  PutFile(root + "\\free.url", Shortcut("http://free/"));
  IEtapas etapas;
  const ULONGLONG start = GetTickCount64();
  const TRecorrido recorrido = RecorrerCarpeta(root, etapas);
  std::printf("200 held shortcuts walked in %llu ms\n", static_cast<unsigned long long>(GetTickCount64() - start));
  for (HANDLE h : holders) CloseHandle(h);
  ASSERT_EQ(recorrido.entradas.size(), 201u);
  ASSERT_EQ(recorrido.ilegibles.size(), 200u);
  for (const TIlegible& i : recorrido.ilegibles) {
    EXPECT_EQ(i.tipo, TTipoIlegible::Acceso);
    EXPECT_EQ(i.causa, kMotivoRetenido) << i.ruta;
  }
  const auto libre = std::find_if(recorrido.entradas.begin(), recorrido.entradas.end(), [](const TUrlRec& e) { return e.Nombre == "free."; });
  ASSERT_NE(libre, recorrido.entradas.end());
  EXPECT_EQ(libre->Url, "http://free/");
}

TEST(Walk, TakesShortcutsOfAnyCaseAndFoldersOfEveryKindButSystem) {
  const std::string root = NewTestFolder();
  for (const char* name : {"a.url", "b.URL", "c.Url", ".url"}) PutFile(root + "\\" + name, Shortcut(name));
  for (const char* name : {"d.lnk", "desktop.ini", "noext", "e.urlx", "f.ur"}) PutFile(root + "\\" + name, "x");
  MakeFolder(root + "\\x.url");
  PutFile(root + "\\x.url\\in.url", Shortcut("in"));
  MakeFolder(root + "\\Hidden");
  SetAttributes(root + "\\Hidden", FILE_ATTRIBUTE_HIDDEN);
  PutFile(root + "\\Hidden\\h.url", Shortcut("h"));
  SetAttributes(root + "\\Hidden\\h.url", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFolder(root + "\\Sys");
  SetAttributes(root + "\\Sys", FILE_ATTRIBUTE_SYSTEM);
  PutFile(root + "\\Sys\\s.url", Shortcut("s"));
  MakeFolder(root + "\\Sys\\Inner");
  MakeFolder(root + "\\News");
  MakeFolder(root + "\\News\\Local");
  PutFile(root + "\\News\\Local\\x.url", Shortcut("x"));
  MakeFolder(root + "\\Empty");

  EXPECT_EQ(Walk(root), (std::vector<std::string>{
                            "|.|.url|1",
                            "|a.|a.url|1",
                            "|b.|b.URL|1",
                            "|c.|c.Url|1",
                            "Empty|||1",
                            "Hidden|||1",
                            "Hidden|h.|h|2",
                            "News|||1",
                            "News\\Local|||2",
                            "News\\Local|x.|x|3",
                            "Sys|s.|s|2",
                            "Sys\\Inner|||2",
                            "x.url|||1",
                            "x.url|in.|in|2",
                        }));
}

TEST(Walk, KeepsAccentedAndAmpersandNames) {
  const std::string root = NewTestFolder();
  MakeFolder(root + "\\Música & Diseño");
  PutFile(root + "\\Música & Diseño\\Canción ñ.url", Shortcut("http://m/?a=1&b=2"));
  EXPECT_EQ(Walk(root), (std::vector<std::string>{"Música & Diseño|||1",
                                                  "Música & Diseño|Canción ñ.|http://m/?a=1&b=2|2"}));
}

TEST(Walk, MissingRootGivesNoEntries) { EXPECT_TRUE(Walk(NewTestFolder() + "\\missing").empty()); }

TEST(Walk, RootWithTrailingBackslashGivesTheSamePaths) {
  const std::string root = NewTestFolder();
  MakeFolder(root + "\\A");
  PutFile(root + "\\A\\a.url", Shortcut("u"));
  EXPECT_EQ(Walk(root + "\\"), (std::vector<std::string>{"A|||1", "A|a.|u|2"}));
}

TEST(Walk, FolderLinkBackToAnAncestorIsListedButNotWalkedAgain) {
  const std::string root = NewTestFolder();
  const std::string elsewhere = NewTestFolder();
  PutFile(elsewhere + "\\far.url", Shortcut("far"));
  MakeFolder(root + "\\A");
  PutFile(root + "\\A\\a.url", Shortcut("a"));
  MakeFolderLink(root + "\\A\\ToRoot", root);
  MakeFolderLink(root + "\\A\\ToSelf", root + "\\A");
  MakeFolderLink(root + "\\A\\Other", elsewhere);

  EXPECT_EQ(Walk(root), (std::vector<std::string>{"A|||1", "A|a.|a|2", "A\\Other|||2", "A\\Other|far.|far|3",
                                                  "A\\ToRoot|||2", "A\\ToSelf|||2"}));
}

}  // namespace

namespace {

// Names that Win32's path rules would rewrite: a trailing dot or space, a device's name in any
// case and with any extension. Each is the file or folder it is, and keeps its name.
TEST(Walk, EveryNameArrivesAsItIsOnDisk) {
  const std::string root = ExtendedPath(NewTestFolder());
  const struct {
    const char* carpeta;  // "" for the root
    const char* fichero;
  } casos[] = {
      {"Cía.", "uno.url"}, {"Banco ", "dos.url"}, {"con", "tres.url"}, {"aux.sub", "cuatro.url"},
      {"", "con.url"},     {"", "NUL.url"},       {"", "aux.url"},     {"", "Com1.url"},
      {"", "lpt9.url"},    {"", "prn.url"},       {"", "punto..url"},
  };
  std::vector<std::string> esperadas;
  for (const auto& c : casos) {
    const std::string carpeta = *c.carpeta ? root + "\\" + c.carpeta : root;
    if (*c.carpeta && !Exists(carpeta)) {
      MakeFolder(carpeta);
      esperadas.push_back(std::string(c.carpeta) + "|||1");
    }
    const std::string nombre = c.fichero;
    PutFile(carpeta + "\\" + nombre, Shortcut("http://" + nombre + "/"));
    esperadas.push_back(std::string(c.carpeta) + "|" + nombre.substr(0, nombre.size() - 3) + "|http://" + nombre + "/|" +
                        (*c.carpeta ? "2" : "1"));
  }
  std::vector<std::string> encontradas = Walk(root);
  std::sort(encontradas.begin(), encontradas.end());
  std::sort(esperadas.begin(), esperadas.end());
  EXPECT_EQ(encontradas, esperadas);
  IEtapas etapas;
  EXPECT_TRUE(RecorrerCarpeta(root, etapas).ilegibles.empty());
}

// Each folder holds the next and two links to it: walked by every way, the tree would be visited
// 3^depth times. Each real folder's contents come once, so each shortcut is on the page once.
TEST(Walk, LinksThatMultiplyTheTreeAreWalkedOnce) {
  const std::string root = NewTestFolder();
  constexpr int kProfundidad = 16;  // 43 million ways down
  std::string carpeta = root;
  for (int n = 0; n < kProfundidad; ++n) {
    PutFile(carpeta + "\\a" + std::to_string(n) + ".url", Shortcut("http://" + std::to_string(n) + "/"));
    const std::string siguiente = carpeta + "\\n";
    MakeFolder(siguiente);
    MakeFolderLink(carpeta + "\\l1", siguiente);
    MakeFolderLink(carpeta + "\\l2", siguiente);
    carpeta = siguiente;
  }
  IEtapas etapas;
  const TRecorrido recorrido = RecorrerCarpeta(root, etapas);
  std::size_t carpetas = 0;
  std::vector<std::string> enlaces;
  for (const TUrlRec& e : recorrido.entradas) {
    if (e.EsCarpeta()) {
      ++carpetas;
    } else {
      enlaces.push_back(e.Url);
    }
  }
  EXPECT_EQ(carpetas, 3u * kProfundidad);
  std::sort(enlaces.begin(), enlaces.end());
  EXPECT_EQ(std::unique(enlaces.begin(), enlaces.end()), enlaces.end()) << "a shortcut came twice";
  EXPECT_EQ(enlaces.size(), static_cast<std::size_t>(kProfundidad));
}

}  // namespace

namespace {

std::vector<std::string> Listed(const std::string& folder) { return FilesIn(folder); }

// Each real folder keeps its contents, whichever comes first in the folder's listing, its link or
// itself (NTFS lists by name, so "Archivo" comes before "Trabajo"; Wine lists in the file system's
// order): pairs are added until the listing holds a link before its folder and one after it.
TEST(Walk, RealFolderKeepsItsContentsWhetherItsLinkIsListedBeforeOrAfterIt) {
  const std::string root = NewTestFolder();
  std::vector<std::string> esperadas;
  bool antes = false, despues = false;
  for (int n = 0; n < 40 && !(antes && despues); ++n) {
    const std::string i = std::to_string(n);
    MakeFolder(root + "\\Trabajo" + i);
    PutFile(root + "\\Trabajo" + i + "\\t" + i + ".url", Shortcut("http://t" + i + "/"));
    MakeFolderLink(root + "\\Archivo" + i, root + "\\Trabajo" + i);
    MakeFolderLink(root + "\\Zona" + i, root + "\\Trabajo" + i);
    esperadas.insert(esperadas.end(), {"Archivo" + i + "|||1", "Trabajo" + i + "|||1",
                                       "Trabajo" + i + "|t" + i + ".|http://t" + i + "/|2", "Zona" + i + "|||1"});
    const std::vector<std::string> listado = Listed(root);
    const auto donde = [&](const std::string& nombre) { return std::find(listado.begin(), listado.end(), nombre) - listado.begin(); };
    for (const char* enlace : {"Archivo", "Zona"}) {
      (donde(enlace + i) < donde("Trabajo" + i) ? antes : despues) = true;
    }
  }
  ASSERT_TRUE(antes && despues) << "the listing never put a link before and one after its folder";
  std::vector<std::string> encontradas = Walk(root);
  std::sort(encontradas.begin(), encontradas.end());
  std::sort(esperadas.begin(), esperadas.end());
  EXPECT_EQ(encontradas, esperadas);
}

// Of several links to one folder outside the tree, one takes its contents and the others come
// empty; a link to a folder outside the tree that no other link leads to is walked whole.
TEST(Walk, LinksToOneFolderOutsideTheTreeGiveItsContentsOnce) {
  const std::string root = NewTestFolder();
  const std::string fuera = NewTestFolder();
  PutFile(fuera + "\\f.url", Shortcut("http://fuera/"));
  MakeFolder(fuera + "\\Dentro");
  PutFile(fuera + "\\Dentro\\d.url", Shortcut("http://dentro/"));
  for (const char* enlace : {"Uno", "Dos", "Tres"}) MakeFolderLink(root + "\\" + enlace, fuera);
  const std::string otra = NewTestFolder();
  PutFile(otra + "\\o.url", Shortcut("http://otra/"));
  MakeFolderLink(root + "\\Otra", otra);

  IEtapas etapas;
  const TRecorrido recorrido = RecorrerCarpeta(root, etapas);
  std::vector<std::string> enlaces;
  std::size_t carpetas = 0;
  for (const TUrlRec& e : recorrido.entradas) {
    if (e.EsCarpeta()) {
      ++carpetas;
    } else {
      enlaces.push_back(e.Url);
    }
  }
  std::sort(enlaces.begin(), enlaces.end());
  EXPECT_EQ(enlaces, (std::vector<std::string>{"http://dentro/", "http://fuera/", "http://otra/"}));
  EXPECT_EQ(carpetas, 5u) << "Uno, Dos, Tres, Otra and the one Dentro";
  EXPECT_TRUE(recorrido.ilegibles.empty());
}

// Two real folders that their file system gives one identity (here one folder mounted at a second
// place too, which no call tells from a folder of its own; a share over several file systems, a
// cloned disk or ReFS can do the same to two different folders) are both walked: only a link is
// ever told apart by the folder it leads to.
TEST(Walk, RealFoldersOfTheSameIdentityAreBothWalked) {
  const std::string root = NewTestFolder();
  MakeFolder(root + "\\Uno");
  MakeFolder(root + "\\Uno\\Sub");
  PutFile(root + "\\Uno\\Sub\\u.url", Shortcut("http://u/"));
  MakeFolder(root + "\\Dos");
  const BoundFolder dos(root + "\\Uno", root + "\\Dos");
  if (!dos.Mounted()) GTEST_SKIP() << "this user may not mount a folder (run as root)";
  const std::optional<FolderId> uno = IdentifyFolder(root + "\\Uno"), otra = IdentifyFolder(root + "\\Dos");
  ASSERT_TRUE(uno && otra);
  ASSERT_EQ(*uno, *otra);
  ASSERT_EQ(GetFileAttributesW(LongPath(root + "\\Dos").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "a link, not a real folder";
  MakeFolderLink(root + "\\Enlace", root + "\\Dos");
  EXPECT_EQ(Walk(root), (std::vector<std::string>{"Dos|||1", "Dos\\Sub|||2", "Dos\\Sub|u.|http://u/|3", "Enlace|||1",
                                                  "Uno|||1", "Uno\\Sub|||2", "Uno\\Sub|u.|http://u/|3"}));
}

// A folder given by a name that ends in a dot or a space, relative or with "..", is that folder.
TEST(Walk, RootIsTheFolderItNamesAsItIsOnDisk) {
  const std::string base = NewTestFolder();
  for (const char* nombre : {"Favoritos.", "Favoritos ", "Favoritos"}) {
    MakeFolder(ExtendedPath(base + "\\" + nombre));
    PutFile(ExtendedPath(base + "\\" + nombre + "\\cual.url"), Shortcut(std::string("http://") + (nombre + std::string("|"))));
  }
  char anterior[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, anterior);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(base).c_str()));
  const struct {
    std::string raiz, url;
  } casos[] = {
      {base + "\\Favoritos.", "http://Favoritos.|"},
      {base + "\\Favoritos ", "http://Favoritos |"},
      {base + "\\Favoritos", "http://Favoritos|"},
      {"Favoritos.", "http://Favoritos.|"},
      {".\\Favoritos ", "http://Favoritos |"},
      {base + "\\Favoritos\\..\\Favoritos.", "http://Favoritos.|"},
      {base + "/Favoritos ", "http://Favoritos |"},
  };
  for (const auto& c : casos) EXPECT_EQ(Walk(c.raiz), std::vector<std::string>{"|cual.|" + c.url + "|1"}) << c.raiz;
  SetCurrentDirectoryA(anterior);
}

}  // namespace

namespace {

// Under a profile's Favorites, links to the profile (a junction people make to reach their files)
// and to the Favorites folder itself: each comes out empty, listed before its target or after it,
// and nothing of the profile that isn't Favorites is on the page.
TEST(Walk, LinksToTheRootOrAboveItComeOutEmpty) {
  const std::string perfil = NewTestFolder() + "\\luis";
  MakeFolder(perfil);
  MakeFolder(perfil + "\\AppData");
  MakeFolder(perfil + "\\AppData\\x");
  PutFile(perfil + "\\AppData\\x\\Stray.url", Shortcut("http://stray/"));
  const std::string raiz = perfil + "\\Favorites";
  MakeFolder(raiz);
  PutFile(raiz + "\\Buscador.url", Shortcut("http://buscador/"));
  MakeFolder(raiz + "\\Noticias");
  PutFile(raiz + "\\Noticias\\Diario.url", Shortcut("http://diario/"));
  for (const char* nombre : {"APerfil", "ZPerfil"}) MakeFolderLink(raiz + "\\" + nombre, perfil);
  for (const char* nombre : {"APunto", "ZPunto"}) MakeFolderLink(raiz + "\\" + nombre, raiz);
  MakeFolderLink(raiz + "\\Noticias\\Arriba", perfil + "\\..");
  EXPECT_EQ(Walk(raiz), (std::vector<std::string>{"|Buscador.|http://buscador/|1", "APerfil|||1", "APunto|||1", "Noticias|||1",
                                                  "Noticias|Diario.|http://diario/|2", "Noticias\\Arriba|||2", "ZPerfil|||1",
                                                  "ZPunto|||1"}));
}

// A real folder that a file system shows again further down inside itself (a share whose server
// shows a link to "." or ".." as a folder; here a bind mount): it comes out empty rather than
// walked until paths run out.
TEST(Walk, RealFolderThatIsItsOwnAncestorComesOutEmpty) {
  const std::string raiz = NewTestFolder();
  PutFile(raiz + "\\a.url", Shortcut("http://a/"));
  MakeFolder(raiz + "\\A");
  MakeFolder(raiz + "\\A\\Dentro");
  const BoundFolder dentro(raiz, raiz + "\\A\\Dentro");
  if (!dentro.Mounted()) GTEST_SKIP() << "this user may not mount a folder (run as root)";
  ASSERT_EQ(GetFileAttributesW(LongPath(raiz + "\\A\\Dentro").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "a real folder";
  EXPECT_EQ(Walk(raiz), (std::vector<std::string>{"|a.|http://a/|1", "A|||1", "A\\Dentro|||2"}));
}

}  // namespace
