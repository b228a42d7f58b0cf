// Walking a real Favorites tree: which files and folders become entries, with what paths and levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/favorites.h"
#include "support/fixture.h"

namespace {

std::vector<std::string> Walk(const std::string& root) {
  std::vector<std::string> entries;
  for (const TUrlRec& e : LeerFavoritos(root)) {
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
