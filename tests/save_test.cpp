// Saving the page: the earlier file survives every failure, and every failure is told apart.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "export/explicacion.h"
#include "platform/errors.h"
#include "platform/filesecurity.h"
#include "platform/folder.h"
#include "platform/handle.h"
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
  EXPECT_TRUE(SaveTextFile(page, kEarlier));
  EXPECT_EQ(ReadWholeFile(page), kEarlier);
  EXPECT_TRUE(SaveTextFile(page, kNew));
  EXPECT_EQ(ReadWholeFile(page), kNew);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Favoritos.html"});
}

TEST(Save, RelativeNameLandsInTheCurrentFolder) {
  const std::string folder = NewTestFolder();
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  EXPECT_TRUE(SaveTextFile("rel.html", kNew));
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(ReadWholeFile(folder + "\\rel.html"), kNew);
}

TEST(Save, ExistingFileKeepsItsAttributes) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\hidden.html";
  PutFile(page, kEarlier);
  SetAttributes(page, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_TRUE(SaveTextFile(page, kNew));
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

  EXPECT_TRUE(SaveTextFile(link, kNew));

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
  EXPECT_NO_THROW(EXPECT_TRUE(SaveTextFile(page, kNew)));
  letGo.join();
  EXPECT_EQ(ReadWholeFile(page), kNew);
}

// A folder where the user may overwrite the page but not create files in it: saved in place.
TEST(Save, FolderThatTakesNoNewFileStillHasItsPageOverwritten) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  PutFile(page, kEarlier);
  SetUnixMode(folder, "555");
  EXPECT_NO_THROW(EXPECT_TRUE(SaveTextFile(page, kNew)));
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
      {"a device's name", folder + "\\con.html"},
      {"a device's name in capitals, a space before its extension", folder + "\\LPT1 .txt"},
  };
  for (const auto& c : casos) EXPECT_THROW(static_cast<void>(SaveTextFile(c.name, kNew)), EFCreateError) << c.caso;
  CloseHandle(locked);

  EXPECT_EQ(ReadWholeFile(folder + "\\readonly.html"), kEarlier);
  EXPECT_EQ(ReadWholeFile(folder + "\\locked.html"), kEarlier);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"dir.html", "locked.html", "readonly.html"}));
  try {
    static_cast<void>(SaveTextFile(folder + "\\aux.html", kNew));
  } catch (const EFCreateError& fallo) {
    EXPECT_EQ(fallo.Code(), kErrorDeviceName);
  }
}

// Every way a page is saved ends with exactly the new page, whether it is larger than the earlier
// one, smaller or the same size: the real program's mode for scripts, its exit code, what it says
// and the bytes it leaves.
TEST(Save, EverySavePathLeavesExactlyTheNewPageWhateverItsSize) {
  const std::string favoritos = NewTestFolder();
  for (int i = 0; i < 30; ++i) PutFile(favoritos + "\\s" + std::to_string(i) + ".url", Shortcut("http://s" + std::to_string(i) + "/"));
  const std::string fuente = " /carpeta " + Quoted(favoritos);
  const std::string referencia = NewTestFolder() + "\\Favoritos.html";
  const ProgramRun nueva = RunQuelmaro("/exportar " + Quoted(referencia) + fuente);
  ASSERT_EQ(nueva.code, 0u) << nueva.err;
  const std::string pagina = ReadWholeFile(referencia);
  ASSERT_GT(pagina.size(), 1000u);

  enum class Camino { Sustituida, PorEnlace, Retenida, EnSuSitio };
  const struct {
    const char* caso;
    Camino camino;
  } caminos[] = {
      {"replaced", Camino::Sustituida},
      {"through a link to it", Camino::PorEnlace},
      {"held by another program for a moment", Camino::Retenida},
      {"in place, in a folder that takes no new file", Camino::EnSuSitio},
  };
  const struct {
    const char* caso;
    std::size_t tamano;
  } tamanos[] = {
      {"larger than the earlier", pagina.size() / 3},
      {"smaller than the earlier", pagina.size() * 3},
      {"the same size as the earlier", pagina.size()},
  };
  for (const auto& c : caminos) {
    for (const auto& t : tamanos) {
      SCOPED_TRACE(std::string(c.caso) + ", " + t.caso);
      const std::string carpeta = NewTestFolder();
      const std::string fichero = carpeta + "\\Favoritos.html";
      PutFile(fichero, std::string(t.tamano, 'e'));
      std::string nombrado = fichero;
      std::thread soltar;
      if (c.camino == Camino::PorEnlace) {
        nombrado = carpeta + "\\enlace.html";
        MakeFolderLink(nombrado, fichero);
      } else if (c.camino == Camino::Retenida) {
        HANDLE retenido = CreateFileW(Wide(fichero).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(retenido, INVALID_HANDLE_VALUE);
        soltar = std::thread([retenido] {
          Sleep(700);
          CloseHandle(retenido);
        });
      } else if (c.camino == Camino::EnSuSitio) {
        SetUnixMode(carpeta, "555");
      }
      const ProgramRun run = RunQuelmaro("/exportar " + Quoted(nombrado) + fuente);
      if (soltar.joinable()) soltar.join();
      if (c.camino == Camino::EnSuSitio) SetUnixMode(carpeta, "755");
      EXPECT_EQ(run.code, 0u);
      EXPECT_EQ(run.out, nombrado + "\n");
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(ReadWholeFile(fichero) == pagina) << ReadWholeFile(fichero).size() << " bytes, not " << pagina.size();
      EXPECT_EQ(FilesIn(carpeta).size(), c.camino == Camino::PorEnlace ? 2u : 1u) << "a temporary file was left";
    }
  }
}

// Permissions of the page's own are the new page's from its first byte: whoever they keep out
// can't open it while it is being written. A watcher reads the temporary page's permissions as
// soon as it appears.
TEST(Save, ReplacementHasTheEarlierPagesPermissionsFromItsFirstByte) {
  const std::string carpeta = NewTestFolder();
  const std::string pagina = carpeta + "\\Favoritos.html";
  PutFile(pagina, kEarlier);
  const wchar_t kPropios[] = L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FR;;;WD)";
  PSECURITY_DESCRIPTOR propio = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kPropios, SDDL_REVISION_1, &propio, nullptr));
  BOOL presente = FALSE, porDefecto = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(propio, &presente, &dacl, &porDefecto);
  std::wstring nombre = Wide(pagina);
  ASSERT_EQ(SetNamedSecurityInfoW(nombre.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, dacl, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  LocalFree(propio);
  const std::string esperados = LeerPropio(pagina).permisos;

  std::atomic<bool> terminado{false};
  std::vector<std::string> vistos;
  std::thread vigia([&] {
    while (!terminado) {
      for (const std::string& f : FilesIn(carpeta)) {
        if (f.rfind("qlm", 0) != 0) continue;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (GetNamedSecurityInfoW(Wide(carpeta + "\\" + f).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
          continue;
        }
        LPWSTR sddl = nullptr;
        ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr);
        vistos.push_back(Utf8(sddl));
        LocalFree(sddl);
        LocalFree(descriptor);
      }
    }
  });
  const std::string grande(48 << 20, 'x');  // long enough to be caught being written
  EXPECT_TRUE(SaveTextFile(pagina, grande));
  terminado = true;
  vigia.join();
  EXPECT_EQ(ReadWholeFile(pagina).size(), grande.size());
  ASSERT_FALSE(vistos.empty()) << "the watcher never saw the temporary page";
  const std::string dacl_esperada = esperados.substr(esperados.find("D:"));
  for (const std::string& visto : vistos) EXPECT_EQ(visto, dacl_esperada);
}

// A stop asked before the page is replaced leaves the earlier page and nothing else, whenever it
// comes: before anything, or while the new page is being written.
TEST(Save, StopBeforeTheReplaceLeavesTheEarlierPageAndNothingElse) {
  for (const int preguntas : {0, 2}) {
    SCOPED_TRACE(preguntas);
    const std::string carpeta = NewTestFolder();
    const std::string pagina = carpeta + "\\Favoritos.html";
    PutFile(pagina, kEarlier);
    int veces = 0;
    EXPECT_FALSE(SaveTextFile(pagina, std::string(8 << 20, 'x'), [&] { return veces++ >= preguntas; }));
    EXPECT_EQ(ReadWholeFile(pagina), kEarlier);
    EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
  }
}

}  // namespace

namespace {

// Holds `file` from another handle, sharing what `share` says, as another program would, until it is
// destroyed: past the save's patience however slowly the machine starts the program.
class Retencion {
 public:
  Retencion(const std::string& file, DWORD share)
      : handle_(CreateFileW(Wide(file).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~Retencion() {
    if (Retiene()) CloseHandle(handle_);
  }
  Retencion(const Retencion&) = delete;
  Retencion& operator=(const Retencion&) = delete;
  bool Retiene() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// A page another program keeps open past the save's patience (an editor, an antivirus) is told as
// held, with the real program's exit code: whether it shares reading and writing but not deletion,
// or nothing at all. The earlier page stays, and nothing is left beside it.
TEST(Save, PageHeldPastThePatienceIsToldAsHeld) {
  const std::string favoritos = NewTestFolder();
  PutFile(favoritos + "\\uno.url", Shortcut("http://uno/"));
  const struct {
    const char* caso;
    DWORD share;
  } casos[] = {{"shares reading and writing, not deletion", FILE_SHARE_READ | FILE_SHARE_WRITE}, {"shares nothing", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string carpeta = NewTestFolder();
    const std::string pagina = carpeta + "\\Favoritos.html";
    PutFile(pagina, kEarlier);
    ProgramRun run;
    {
      const Retencion retencion(pagina, c.share);
      ASSERT_TRUE(retencion.Retiene());
      run = RunQuelmaro("/exportar " + Quoted(pagina) + " /carpeta " + Quoted(favoritos));
    }
    EXPECT_EQ(run.code, 2u);
    EXPECT_EQ(run.err, "No se puede crear el fichero \"" + pagina + "\": otro programa lo tiene abierto.\n");
    EXPECT_EQ(ReadWholeFile(pagina), kEarlier);
    EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
  }
}

// A temporary page that another program holds too (an antivirus scanning it) is deleted as soon
// as it is let go, within the save's patience; past it, it stays, and the failure names it, as it
// holds the user's favorites. The "antivirus" opens the temporary file from the save's own
// question whether to stop, which the save asks once the file is written and closed: a thread
// that looked for it instead could miss it on a busy machine.
TEST(Save, TemporaryPageThatCannotBeDeletedIsNamed) {
  const std::string carpeta = NewTestFolder();
  const std::string pagina = carpeta + "\\Favoritos.html";
  PutFile(pagina, kEarlier);
  std::string temporal;
  HANDLE antivirus = INVALID_HANDLE_VALUE;
  const auto abre_el_temporal = [&] {
    for (const std::string& f : FilesIn(carpeta)) {
      if (antivirus != INVALID_HANDLE_VALUE || f.rfind("qlm", 0) != 0) continue;
      antivirus = CreateFileW(Wide(carpeta + "\\" + f).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      if (antivirus != INVALID_HANDLE_VALUE) temporal = carpeta + "\\" + f;
    }
    return false;
  };
  {
    const Retencion retencion(pagina, FILE_SHARE_READ | FILE_SHARE_WRITE);
    try {
      static_cast<void>(SaveTextFile(pagina, kNew, abre_el_temporal));
      ADD_FAILURE() << "saved over a held page";
    } catch (const EFCreateError& fallo) {
      ASSERT_NE(antivirus, INVALID_HANDLE_VALUE) << "the temporary file was never there to hold";
      EXPECT_EQ(fallo.Code(), static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
      EXPECT_EQ(fallo.Leftover(), temporal);
      EXPECT_NE(ExplicarFallo(fallo).find("No se ha podido borrar el fichero temporal \"" + temporal + "\""), std::string::npos)
          << ExplicarFallo(fallo);
    }
  }
  if (antivirus != INVALID_HANDLE_VALUE) CloseHandle(antivirus);
  EXPECT_EQ(ReadWholeFile(pagina), kEarlier);
  EXPECT_TRUE(Exists(temporal));
  DeleteFileW(Wide(temporal).c_str());
}

// Esc while the save waits for a held page: nothing is replaced and nothing left.
TEST(Save, StopWhileAHeldPageIsWaitedForLeavesTheEarlierPage) {
  const std::string carpeta = NewTestFolder();
  const std::string pagina = carpeta + "\\Favoritos.html";
  PutFile(pagina, kEarlier);
  const Retencion retencion(pagina, FILE_SHARE_READ | FILE_SHARE_WRITE);
  const ULONGLONG desde = GetTickCount64();
  const SaveResult guardado = SaveTextFile(pagina, kNew, [&] { return GetTickCount64() - desde > 300; });
  EXPECT_FALSE(guardado.saved);
  EXPECT_EQ(guardado.leftover, "");
  EXPECT_EQ(ReadWholeFile(pagina), kEarlier);
  EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
}

// Written in place, a stop asked at any moment leaves either the earlier page whole (before the
// first byte of it is overwritten, its room given back) or the new page whole (after): never a
// mix, larger, smaller or the same size.
TEST(Save, StopWhileWritingInPlaceLeavesOnePageOrTheOther) {
  for (const std::size_t tamano : {kNew.size() * 3, kNew.size(), std::size_t{1}}) {
    for (int pregunta = 0; pregunta < 6; ++pregunta) {
      SCOPED_TRACE(std::to_string(tamano) + " bytes before, stop at question " + std::to_string(pregunta));
      const std::string carpeta = NewTestFolder();
      const std::string pagina = carpeta + "\\Favoritos.html";
      const std::string anterior(tamano, 'e');
      PutFile(pagina, anterior);
      SetUnixMode(carpeta, "555");  // takes no new file: written in place
      int preguntas = 0;
      const SaveResult guardado = SaveTextFile(pagina, kNew, [&] { return preguntas++ >= pregunta; });
      SetUnixMode(carpeta, "755");
      EXPECT_EQ(ReadWholeFile(pagina), guardado.saved ? kNew : anterior);
      EXPECT_EQ(FilesIn(carpeta), std::vector<std::string>{"Favoritos.html"});
    }
  }
}

}  // namespace

namespace {

// A page moved from another folder keeps entries flagged as inherited from there: they are its
// own here, and carried, where they are not what this folder gives a new file. Windows works out
// what the folder gives (Wine gives no DACL for it, and keeps no such flags on a file): what is
// tried here is the comparison, on descriptors made from SDDL.
TEST(Save, PermissionsInheritedFromElsewhereAreThePagesOwn) {
  const auto dacl = [](const wchar_t* sddl, UniqueLocal& owner) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) << Utf8(sddl);
    owner.Reset(descriptor);
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    return acl;
  };
  UniqueLocal da;
  const PACL carpeta = dacl(L"D:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)", da);
  const struct {
    const char* caso;
    const wchar_t* pagina;
    bool ajenos;
  } casos[] = {
      {"the folder's own", L"D:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)", false},
      {"the folder's, and one of its own besides", L"D:AI(A;;FR;;;WD)(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)", false},
      {"another folder's, open to everyone", L"D:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;WD)", true},
      {"another folder's, fewer", L"D:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)", true},
      {"another folder's, in another order", L"D:AI(A;ID;FA;;;BA)(A;ID;FA;;;SY)(A;ID;0x1200a9;;;BU)", true},
  };
  for (const auto& c : casos) {
    UniqueLocal dp;
    EXPECT_EQ(InheritedFromElsewhere(dacl(c.pagina, dp), carpeta), c.ajenos) << c.caso;
    EXPECT_FALSE(InheritedFromElsewhere(dacl(c.pagina, dp), nullptr)) << c.caso << ", where the system can't tell";
  }
}

}  // namespace

namespace {

// The folder for the pages is made however many of its folders are missing, one or all, and an
// existing one is taken as it is; one under a file can't be.
TEST(Save, FoldersForThePagesAreMadeAtAnyDepth) {
  const std::string base = NewTestFolder();
  for (const std::string& carpeta : {base + "\\Uno", base + "\\Dos\\Tres\\Cuatro", base + "\\Dos\\Tres", base + "\\Uno\\"}) {
    EXPECT_EQ(CreateFolders(carpeta), 0u) << carpeta;
    EXPECT_EQ(KindOf(carpeta), PathKind::Folder) << carpeta;
  }
  PutFile(base + "\\fichero", "x");
  EXPECT_NE(CreateFolders(base + "\\fichero\\Cinco"), 0u);
  EXPECT_NE(CreateFolders(base + "\\fichero"), 0u);
  EXPECT_EQ(ReadWholeFile(base + "\\fichero"), "x");
}

}  // namespace
