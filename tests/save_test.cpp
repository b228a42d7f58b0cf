// Saving the page: the earlier file survives every failure, and every failure is told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/fixture.h"

namespace {

const std::string kEarlier = "earlier page\r\n";
const std::string kNew = "new page\r\n\xE1\r\n";

TEST(Save, CreatesAndReplacesWithExactBytesAndNoLeftovers) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  SaveTextFile(page, kEarlier);
  EXPECT_EQ(ReadWholeFile(page), kEarlier);
  SaveTextFile(page, kNew);
  EXPECT_EQ(ReadWholeFile(page), kNew);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Favoritos.html"});
}

TEST(Save, RelativeNameLandsInTheCurrentFolder) {
  const std::string folder = NewTestFolder();
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  SaveTextFile("rel.html", kNew);
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(ReadWholeFile(folder + "\\rel.html"), kNew);
}

TEST(Save, ExistingFileKeepsItsAttributes) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\hidden.html";
  PutFile(page, kEarlier);
  SetAttributes(page, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  SaveTextFile(page, kNew);
  EXPECT_EQ(ReadWholeFile(page), kNew);
  EXPECT_EQ(GetFileAttributesA(page.c_str()), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
}

TEST(Save, NamesThatCannotBeCreatedOrReplaced) {
  const std::string folder = NewTestFolder();
  PutFile(folder + "\\readonly.html", kEarlier);
  SetAttributes(folder + "\\readonly.html", FILE_ATTRIBUTE_READONLY);
  PutFile(folder + "\\locked.html", kEarlier);
  MakeFolder(folder + "\\dir.html");
  HANDLE locked = CreateFileA((folder + "\\locked.html").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);

  const struct {
    const char* caso;
    std::string name;
  } casos[] = {
      {"empty", ""},
      {"missing folder", folder + "\\missing\\page.html"},
      {"bad character", folder + "\\a<b>.html"},
      {"ends in a separator", folder + "\\"},
      {"read-only", folder + "\\readonly.html"},
      {"locked by another program", folder + "\\locked.html"},
      {"a folder", folder + "\\dir.html"},
  };
  for (const auto& c : casos) EXPECT_THROW(SaveTextFile(c.name, kNew), EFCreateError) << c.caso;
  CloseHandle(locked);

  EXPECT_EQ(ReadWholeFile(folder + "\\readonly.html"), kEarlier);
  EXPECT_EQ(ReadWholeFile(folder + "\\locked.html"), kEarlier);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"dir.html", "locked.html", "readonly.html"}));
}

}  // namespace
