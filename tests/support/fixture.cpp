// Test fixtures built on the real file system and registry.
#include "support/fixture.h"

#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "export/exportacion.h"
#include "export/pagina.h"
#include "support/expected_page.h"
#include "platform/folder.h"
#include "platform/locale.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

std::string UnixPath(const std::string& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (to_unix == nullptr) return {};
  char* unix_path = to_unix(LongPath(path).c_str());
  if (unix_path == nullptr) return {};
  std::string result(unix_path);
  HeapFree(GetProcessHeap(), 0, unix_path);
  return result;
}

std::string CurrentTestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
}

}  // namespace

std::string NewTestFolder() {
  static std::atomic<int> counter{0};
  CreateDirectoryW(L"C:\\tests", nullptr);
  const std::string path = "C:\\tests\\" + CurrentTestName() + "." + std::to_string(GetCurrentProcessId()) + "." +
                           std::to_string(++counter);
  MakeFolder(path);
  return path;
}

void MakeFolder(const std::string& path) {
  if (!CreateDirectoryW(LongPath(path).c_str(), nullptr)) ADD_FAILURE() << "cannot create " << path << ": " << GetLastError();
}

void PutFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  EXPECT_EQ(written, bytes.size());
  CloseHandle(file);
}

std::string ReadWholeFile(const std::string& path, DWORD share) {
  HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

bool Exists(const std::string& path) { return GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

void SetAttributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(LongPath(path).c_str(), attributes)) << path;
  ASSERT_EQ(GetFileAttributesW(LongPath(path).c_str()) & attributes, attributes) << path << " (file system without xattrs?)";
}

namespace {

// Starts a Unix program; Wine does not wait for it, so callers wait for its effect.
void RunUnix(const char* program, const std::string& command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = Wide(command);
  ASSERT_TRUE(CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << command;
  // Wine starts a Unix program as no Windows process: hProcess comes back null, and hThread and
  // both ids hold stale stack memory, often the number of a handle of ours; closing it would close
  // that handle. Only a Windows process's handles are closed.
  if (process.hProcess != nullptr) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// What a Unix command does is seen by Wine at once, but a busy machine may take long to start it:
// up to a minute, without costing anything when it is quick.
template <typename Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 6000; ++i) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

}  // namespace

void MakeFolderLink(const std::string& link, const std::string& target) {
  const std::string folder = link.substr(0, link.rfind('\\'));
  // Wine splits a Unix program's command line by the Windows rules: double quotes.
  const std::string command = "/bin/ln -s \"" + UnixPath(target) + "\" \"" + UnixPath(folder) + "/" +
                              link.substr(link.rfind('\\') + 1) + "\"";
  RunUnix("Z:\\bin\\ln", command);
  ASSERT_TRUE(WaitFor([&] { return Exists(link); })) << command;
}

namespace {

// Whether two identities name one folder. Wine gives a folder's identity as its file system's
// volume number and its inode, and at moments, for as long as a minute, answers 0 for the volume
// of every folder: the inode alone tells, since every folder a test maps lies on one file system.
bool SameFolder(const std::optional<FolderId>& a, const std::optional<FolderId>& b) {
  constexpr std::size_t kVolume = 1 + sizeof(ULONGLONG);
  if (!a || !b) return false;
  if (a->size() <= kVolume || b->size() <= kVolume || (*a)[0] != 'I' || (*b)[0] != 'I') return a == b;
  return a->substr(kVolume) == b->substr(kVolume);
}

// Points Wine's link `link` (under the prefix's dosdevices) at `folder`, and waits until `name`
// leads there: the link replaces any earlier one, which already exists.
void LinkDevice(const std::string& link, const std::string& name, const std::string& folder) {
  const std::optional<FolderId> wanted = IdentifyFolder(folder);
  ASSERT_TRUE(wanted) << folder;
  RunUnix("Z:\\bin\\ln", "/bin/ln -sfn \"" + UnixPath(folder) + "\" \"" + link + "\"");
  ASSERT_TRUE(WaitFor([&] { return SameFolder(IdentifyFolder(name), wanted); })) << name;
}

}  // namespace

void MapShare(const std::string& server, const std::string& share, const std::string& folder) {
  char prefix[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH), 0u);
  const std::string unc = std::string(prefix) + "/dosdevices/unc/" + server;
  RunUnix("Z:\\bin\\mkdir", "/bin/mkdir -p \"" + unc + "\"");
  ASSERT_TRUE(WaitFor([&] { return GetFileAttributesA(("Z:" + unc).c_str()) != INVALID_FILE_ATTRIBUTES; })) << unc;
  LinkDevice(unc + "/" + share, "\\\\" + server + "\\" + share + "\\", folder);
}

void MapDrive(char letter, const std::string& folder) {
  char prefix[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH), 0u);
  const std::string drive = std::string(1, letter) + ":";
  LinkDevice(std::string(prefix) + "/dosdevices/" + drive, drive + "\\", folder);
}

// A marker in `target` hides while the mount is there, and shows again once it is gone.
BoundFolder::BoundFolder(const std::string& source, std::string target) : target_(std::move(target)) {
  const std::string marker = target_ + "\\under-the-mount";
  PutFile(marker, "");
  RunUnix("Z:\\bin\\mount", "/bin/mount --bind \"" + UnixPath(source) + "\" \"" + UnixPath(target_) + "\"");
  mounted_ = WaitFor([&] { return !Exists(marker); });
  if (!mounted_) DeleteFileW(LongPath(marker).c_str());
}

BoundFolder::~BoundFolder() {
  if (!mounted_) return;
  const std::string marker = target_ + "\\under-the-mount";
  // Lazily: a plain unmount fails as busy whenever anything looks into the mount at that moment,
  // this wait's own looks included, and leaves it there for every later run.
  RunUnix("Z:\\bin\\umount", "/bin/umount --lazy \"" + UnixPath(target_) + "\"");
  EXPECT_TRUE(WaitFor([&] { return Exists(marker); })) << "still mounted: " << target_;
  DeleteFileW(LongPath(marker).c_str());
}

void MakeFoldersFromLinux(const std::string& root, const std::string& chain) {
  std::string unix_chain = chain;
  for (char& c : unix_chain) c = c == '\\' ? '/' : c;
  RunUnix("Z:\\bin\\mkdir", "/bin/mkdir -p \"" + UnixPath(root) + unix_chain + "\"");
  ASSERT_TRUE(WaitFor([&] { return Exists(root + chain); })) << chain.size();
}

namespace {

// A file's or folder's owner and DACL, as Wine makes them; `read` false where they can't be read.
struct Protection {
  explicit Protection(const std::string& path) {
    std::wstring name = LongPath(path);
    read = GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                 nullptr, &dacl, nullptr, &descriptor) == ERROR_SUCCESS;
  }
  ~Protection() { LocalFree(descriptor); }
  Protection(const Protection&) = delete;
  Protection& operator=(const Protection&) = delete;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  bool read = false;
};

// Whether the permissions Wine makes of a file's Unix mode give the owner and Everyone what
// `mode` gives them. Wine 8 keeps no permissions of a file's own: it makes them from the mode,
// SYSTEM's full control, the owner's rights from the owner's digit (with WRITE_DAC and
// WRITE_OWNER) and Everyone's from the others' digit. Where they can't be read, only "000" counts.
bool ModeShown(const std::string& path, const char* mode) {
  const auto rights = [](char digit, DWORD owner_rights) -> DWORD {
    const int bits = digit - '0';
    if (bits == 0) return 0;
    return owner_rights | ((bits & 4) ? FILE_GENERIC_READ | FILE_GENERIC_EXECUTE : 0) |
           ((bits & 2) ? FILE_GENERIC_WRITE | DELETE | FILE_DELETE_CHILD : 0);
  };
  const Protection protection(path);
  if (!protection.read) return std::string(mode) == "000";
  PSID owner = protection.owner;
  PACL dacl = protection.dacl;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  DWORD to_owner = 0, to_everyone = 0;
  for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace) || static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    PSID sid = &allowed->SidStart;
    if (EqualSid(sid, owner)) to_owner |= allowed->Mask;
    if (EqualSid(sid, everyone)) to_everyone |= allowed->Mask;
  }
  FreeSid(everyone);
  return to_owner == rights(mode[0], WRITE_DAC | WRITE_OWNER) && to_everyone == rights(mode[2], 0);
}

// Whether `path` and all in it read as owned by ANONYMOUS LOGON, with nothing for Everyone.
bool AnotherAccounts(const std::string& path) {
  const Protection protection(path);
  if (!protection.read) return false;
  const auto text = [](PSID sid) {
    LPWSTR s = nullptr;
    std::string t = ConvertSidToStringSidW(sid, &s) ? Utf8(s) : std::string();
    LocalFree(s);
    return t;
  };
  bool theirs = text(protection.owner) == "S-1-5-7";
  for (DWORD i = 0; theirs && protection.dacl != nullptr && i < protection.dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (GetAce(protection.dacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
      theirs = text(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart) != "S-1-1-0";
    }
  }
  if (!theirs || (GetFileAttributesW(LongPath(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0) return theirs;
  for (const std::string& inside : FilesIn(path)) {
    if (!AnotherAccounts(path + "\\" + inside)) return false;
  }
  return true;
}

}  // namespace

void GiveAway(const std::string& path) {
  // The test's server honours permissions: it reads by the group's digit, which Wine's
  // descriptor leaves out.
  RunUnix("Z:\\bin\\chown", "/bin/chown -R 4321:0 \"" + UnixPath(path) + "\"");
  RunUnix("Z:\\bin\\chmod", "/bin/chmod -R g+rX,o-rwx \"" + UnixPath(path) + "\"");
  ASSERT_TRUE(WaitFor([&] { return AnotherAccounts(path); })) << path;
}

void SetUnixMode(const std::string& path, const char* mode) {
  const std::string command = std::string("/bin/chmod ") + mode + " \"" + UnixPath(path) + "\"";
  RunUnix("Z:\\bin\\chmod", command);
  const auto readable = [&] {
    HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  };
  // A folder is writable when a file can be made in it and deleted again. Wine reports a delete
  // that the folder's mode refused as done; a probe caught so between its making and its
  // deletion is deleted by a later look, and until then the folder doesn't count as writable.
  static std::vector<std::wstring> leftovers;
  static int probes = 0;
  const auto gone = [](const std::wstring& file) {
    DeleteFileW(file.c_str());
    return GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES;
  };
  const auto writable = [&] {
    if ((GetFileAttributesW(LongPath(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      if (file == INVALID_HANDLE_VALUE) return false;
      CloseHandle(file);
      return true;
    }
    leftovers.erase(std::remove_if(leftovers.begin(), leftovers.end(), gone), leftovers.end());
    if (!leftovers.empty()) return false;
    const std::wstring probe = LongPath(path) + L"\\mode-probe-" + std::to_wstring(++probes) + L".tmp";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    if (gone(probe)) return true;
    leftovers.push_back(probe);
    return false;
  };
  const bool wanted_readable = std::string(mode) != "000";
  const bool wanted_writable = std::string("2367").find(mode[0]) != std::string::npos;
  // Root reads and writes at 644 as at 666: only the permissions tell those apart.
  ASSERT_TRUE(WaitFor([&] {
    return ModeShown(path, mode) && readable() == wanted_readable && writable() == wanted_writable;
  })) << command;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((LongPath(folder) + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Utf8(data.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

namespace {

std::string ThroughZ(std::string unix_path) {  // Wine's Z: drive reaches every Unix path
  for (char& c : unix_path) c = c == '/' ? '\\' : c;
  return "Z:" + unix_path;
}

}  // namespace

std::string SourceFile(const std::string& relative) { return ThroughZ(QUELMARO_SOURCE) + "\\" + relative; }

std::string Colmena(const std::string& name) { return ThroughZ(QUELMARO_COLMENAS) + "\\" + name; }

std::string Shortcut(const std::string& url) {
  return "[DEFAULT]\r\nBASEURL=" + url + "\r\n[InternetShortcut]\r\nURL=" + url + "\r\nIconIndex=0\r\n";
}

UserRegistrySandbox::UserRegistrySandbox() : name_("Software\\QuelmaroTests\\" + CurrentTestName()) {
  RegDeleteTreeW(HKEY_CURRENT_USER, Wide(name_).c_str());
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Wide(name_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, key_), ERROR_SUCCESS);
}

UserRegistrySandbox::~UserRegistrySandbox() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(key_);
  RegDeleteTreeW(HKEY_CURRENT_USER, Wide(name_).c_str());
}

void UserRegistrySandbox::Set(const std::string& key, const std::string& name, DWORD type, const std::string& bytes) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_, Wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(handle, Wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

void UserRegistrySandbox::SetFavorites(DWORD type, const std::string& data) {
  HKEY folders = nullptr;
  ASSERT_EQ(RegCreateKeyExW(key_, Wide(kClaveCarpetas).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr),
            ERROR_SUCCESS);
  // String types are stored as the system stores them, in UTF-16; other types as they are given.
  const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
  const std::wstring wide = text ? Wide(data) : std::wstring();
  const BYTE* bytes = text ? reinterpret_cast<const BYTE*>(wide.data()) : reinterpret_cast<const BYTE*>(data.data());
  const std::size_t size = text ? wide.size() * sizeof(wchar_t) : data.size();
  EXPECT_EQ(RegSetValueExW(folders, Wide(kValorFavoritos).c_str(), 0, type, bytes, static_cast<DWORD>(size)),
            ERROR_SUCCESS);
  RegCloseKey(folders);
}

ProgramRun RunQuelmaro(const std::string& arguments) {
  std::string exe = QUELMARO_EXE;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : exe) c = c == '/' ? '\\' : c;
  const std::string folder = NewTestFolder();
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const auto open = [&](const char* name) {
    return CreateFileW(Wide(folder + "\\" + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, 0, nullptr);
  };
  HANDLE out = open("out.txt"), err = open("err.txt");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring line = Wide("\"Z:" + exe + "\" " + arguments);
  ProgramRun run;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, 120000);
    GetExitCodeProcess(process.hProcess, &run.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "cannot start " << exe;
  }
  CloseHandle(out);
  CloseHandle(err);
  const auto lines = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  };
  // Read sharing writes too: the console host Wine starts beside a console program may still hold
  // the handles it was given for a moment after the program has ended.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  run.out = lines(ReadWholeFile(folder + "\\out.txt", kShareAll));
  run.err = lines(ReadWholeFile(folder + "\\err.txt", kShareAll));
  return run;
}

std::string ExportFromRegistry(const std::string& root) {
  UserRegistrySandbox registry;
  registry.SetFavorites(root);
  RecordingWindow window(NewTestFolder() + "\\page.html");
  EXPECT_EQ(Exportar(window), TResultadoExportacion::Guardada);
  return ReadWholeFile(window.fichero);
}

namespace {

std::string PageLines(const std::vector<std::string>& body, const std::string& charset) {
  std::vector<std::string> lines = ExpectedHeader(TodayShortDate(), charset);
  lines.insert(lines.end(), body.begin(), body.end());
  const std::vector<std::string> footer = ExpectedFooter();
  lines.insert(lines.end(), footer.begin(), footer.end());
  return UnirLineas(lines);
}

}  // namespace

std::string InCodePage(const std::string& utf8, UINT code_page) {
  const std::wstring wide = Wide(utf8);
  std::string bytes(wide.size() * 2, '\0');
  bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                                            bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                            nullptr)));
  return bytes;
}

std::string ExpectedPage(const std::vector<std::string>& body) { return InCodePage(PageLines(body, "windows-1252"), 1252); }

std::string ExpectedUtf8Page(const std::vector<std::string>& body) { return PageLines(body, "utf-8"); }
