// Saving the page: the earlier file survives every failure, and every failure is told apart.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/path.h"
#include "platform/text.h"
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

// What a file has of its own that a replacement could lose, as this system reports it.
struct Propio {
  std::string permisos;  // owner, group and DACL in SDDL
  DWORD atributos = 0;
  FILETIME creado{};
  std::string flujo;  // the alternate stream's bytes
};

Propio LeerPropio(const std::string& fichero) {
  Propio p;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const SECURITY_INFORMATION que = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  if (GetNamedSecurityInfoW(Wide(fichero).c_str(), SE_FILE_OBJECT, que, nullptr, nullptr, nullptr, nullptr, &descriptor) ==
      ERROR_SUCCESS) {
    LPWSTR sddl = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, que, &sddl, nullptr);
    p.permisos = Utf8(sddl);
    LocalFree(sddl);
    LocalFree(descriptor);
  }
  WIN32_FILE_ATTRIBUTE_DATA datos{};
  GetFileAttributesExW(Wide(fichero).c_str(), GetFileExInfoStandard, &datos);
  p.atributos = datos.dwFileAttributes;
  p.creado = datos.ftCreationTime;
  p.flujo = ReadWholeFile(fichero + ":Zone.Identifier");
  return p;
}

// A page with permissions of its own, the hidden attribute, an old creation time and a stream,
// and a link to it: exported over through the link, the page is the new one and keeps all of
// that, and the link stays a link. What this system can't hold on a file at all (Wine keeps
// neither creation times nor streams) is left out, and said.
TEST(Save, ReplacedPageKeepsWhatItHadAndALinkIsWrittenThrough) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  PutFile(page, kEarlier);
  PSECURITY_DESCRIPTOR propio = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FR;;;WD)",
                                                                   SDDL_REVISION_1, &propio, nullptr));
  BOOL presente = FALSE, porDefecto = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(propio, &presente, &dacl, &porDefecto);
  std::wstring nombre = Wide(page);
  ASSERT_EQ(SetNamedSecurityInfoW(nombre.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, dacl, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  LocalFree(propio);
  SetAttributes(page, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  SYSTEMTIME antes{2001, 2, 0, 3, 4, 5, 6, 0};
  FILETIME creado{};
  SystemTimeToFileTime(&antes, &creado);
  HANDLE handle = CreateFileW(Wide(page).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(handle, &creado, nullptr, nullptr);
  CloseHandle(handle);
  PutFile(page + ":Zone.Identifier", "[ZoneTransfer]\r\nZoneId=3\r\n");
  const std::string link = folder + "\\enlace.html";
  MakeFolderLink(link, page);  // a Unix symbolic link, to a file here
  const Propio antesDe = LeerPropio(page);
  const bool conservaCreacion = CompareFileTime(&antesDe.creado, &creado) == 0;
  WIN32_FIND_STREAM_DATA flujo{};
  HANDLE flujos = FindFirstStreamW(Wide(page).c_str(), FindStreamInfoStandard, &flujo, 0);
  const bool conservaFlujos = flujos != INVALID_HANDLE_VALUE;
  if (conservaFlujos) FindClose(flujos);

  SaveTextFile(link, kNew);

  EXPECT_EQ(ReadWholeFile(page), kNew);
  EXPECT_EQ(ReadWholeFile(link), kNew);
  HANDLE through = CreateFileW(Wide(link).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  wchar_t final[MAX_PATH] = {};
  GetFinalPathNameByHandleW(through, final, MAX_PATH, 0);
  CloseHandle(through);
  EXPECT_EQ(Utf8(final), "\\\\?\\" + page) << "the link was replaced by a file of its own";
  const Propio despues = LeerPropio(page);
  EXPECT_EQ(despues.permisos, antesDe.permisos);
  EXPECT_EQ(despues.atributos, antesDe.atributos);
  if (conservaCreacion) {
    EXPECT_EQ(CompareFileTime(&despues.creado, &antesDe.creado), 0);
  } else {
    std::printf("note: this system keeps no creation time that is set: not compared\n");
  }
  if (conservaFlujos) {
    EXPECT_EQ(despues.flujo, antesDe.flujo);
  } else {
    std::printf("note: this system has no alternate streams: not compared\n");
  }
  EXPECT_EQ(FilesIn(folder).size(), conservaFlujos ? 2u : 3u) << "a temporary file was left";
}

// An antivirus or an indexer holds the fresh page for a moment: the save waits for it.
TEST(Save, PageHeldOpenForAMomentIsSavedOnceLetGo) {
  const std::string page = NewTestFolder() + "\\Favoritos.html";
  PutFile(page, kEarlier);
  HANDLE held = CreateFileW(Wide(page).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread letGo([held] {
    Sleep(500);
    CloseHandle(held);
  });
  EXPECT_NO_THROW(SaveTextFile(page, kNew));
  letGo.join();
  EXPECT_EQ(ReadWholeFile(page), kNew);
}

// A folder where the user may overwrite the page but not create files in it: saved in place.
TEST(Save, FolderThatTakesNoNewFileStillHasItsPageOverwritten) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  PutFile(page, kEarlier);
  SetUnixMode(folder, "555");
  EXPECT_NO_THROW(SaveTextFile(page, kNew));
  SetUnixMode(folder, "755");
  EXPECT_EQ(ReadWholeFile(page), kNew);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Favoritos.html"});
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
