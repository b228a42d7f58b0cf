// Walking a real Favorites tree: which files and folders become entries, with what paths and levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/walk.h"
#include "platform/path.h"
#include "support/fixture.h"

namespace {

std::vector<std::string> Walk(const std::string& root) {
  std::vector<std::string> entries;
  for (const TUrlRec& e : LeerFavoritos(root).lista) {
    entries.push_back(e.Carpeta + "|" + e.Nombre + "|" + e.Url + "|" + std::to_string(e.Nivel));
  }
  return entries;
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
  EXPECT_TRUE(RecorrerCarpeta(root).ilegibles.empty());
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
  const TRecorrido recorrido = RecorrerCarpeta(root);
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
