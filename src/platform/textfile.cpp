// Text file save.
#include "platform/textfile.h"

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/buffer.h"
#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/path.h"
#include "platform/patience.h"
#include "platform/text.h"

namespace {

[[noreturn]] void CannotCreate(const std::string& path, DWORD code) { throw EFCreateError(path, code); }

// What a replacement takes of the earlier file's attributes; read-only is refused before.
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // A new file of its own in `folder`, with `security` and `attributes` from its creation. The
  // system's temporary names stop at MAX_PATH, so the name is made here, in the same "qlmXXXX.tmp"
  // shape. On failure, GetLastError() tells why.
  UniqueFile Create(const std::string& folder, SECURITY_ATTRIBUTES* security = nullptr,
                    DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 8);
    for (DWORD n = 0; n <= 0xFFFF; ++n) {
      char name[16];
      wsprintfA(name, "qlm%04X.tmp", (seed + n) & 0xFFFF);
      const std::wstring path = LongPath(JoinPath(folder, name));
      UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                                  attributes, nullptr));
      if (file) {
        path_ = path;
        return file;
      }
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return UniqueFile();
  }
  const std::wstring& Path() const { return path_; }
  void Keep() { path_.clear(); }
  void Discard() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
    path_.clear();
  }

 private:
  std::wstring path_;
};

// The file a path leads to, links followed, so that a link to the page is written through rather
// than replaced by a file of its own; the path itself where it leads nowhere yet.
std::wstring FinalPath(const std::wstring& full) {
  UniqueFile file(CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return full;
  const std::wstring final = GrowToFit<wchar_t>(full.size() + 64, [&](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(file.Get(), buffer, size, 0);
  });
  return final.empty() ? full : final;
}

// The owner that this process gives the files it creates.
bool IsOwnDefaultOwner(PSID owner) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const UniqueAny<handle_traits::NullIsEmpty<HANDLE, CloseHandle>> token_owner(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
  std::string buffer(size, '\0');
  if (size == 0 || !GetTokenInformation(token, TokenOwner, buffer.data(), size, &size)) return false;
  return EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner) != FALSE;
}

// The earlier file's permissions and owner, as its replacement is created with them.
struct Security {
  UniqueLocal descriptor;
  PSID owner = nullptr, group = nullptr;
  PACL dacl = nullptr;
  bool protected_dacl = false;
  bool own_permissions = false;  // permissions set on the file itself, not only inherited
  bool other_owner = false;      // owned by someone other than whom this process creates for

  bool Carried() const { return own_permissions || other_owner; }
};

std::optional<Security> ReadSecurity(const std::wstring& file) {
  Security s;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            &s.owner, &s.group, &s.dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  s.descriptor.Reset(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) return std::nullopt;
  s.protected_dacl = (control & SE_DACL_PROTECTED) != 0;
  // No DACL at all grants everything: that is the file's own too.
  s.own_permissions = s.protected_dacl || s.dacl == nullptr;
  for (DWORD i = 0; s.dacl != nullptr && i < s.dacl->AceCount && !s.own_permissions; ++i) {
    void* ace = nullptr;
    if (!GetAce(s.dacl, i, &ace)) return std::nullopt;
    s.own_permissions = (static_cast<ACE_HEADER*>(ace)->AceFlags & INHERITED_ACE) == 0;
  }
  s.other_owner = s.owner == nullptr || !IsOwnDefaultOwner(s.owner);
  return s;
}

// What the earlier page had of its own besides its permissions, carried to its replacement before
// the rename: its creation time and alternate streams. False when any of it could not be.
bool CopyTimeAndStreams(const std::wstring& from, const WIN32_FILE_ATTRIBUTE_DATA& earlier, const std::wstring& to,
                        HANDLE to_handle) {
  if (!SetFileTime(to_handle, &earlier.ftCreationTime, nullptr, nullptr)) return false;
  WIN32_FIND_STREAM_DATA stream{};
  UniqueFind streams(FindFirstStreamW(from.c_str(), FindStreamInfoStandard, &stream, 0));
  if (!streams) {
    // A file system without streams (FAT, a share that doesn't pass them on) has none to carry.
    const DWORD why = GetLastError();
    return why == ERROR_HANDLE_EOF || why == ERROR_INVALID_PARAMETER || why == ERROR_NOT_SUPPORTED ||
           why == ERROR_CALL_NOT_IMPLEMENTED || why == ERROR_INVALID_FUNCTION;
  }
  do {
    const std::wstring stream_name = stream.cStreamName;  // ":name:$DATA"
    if (stream_name == L"::$DATA") continue;
    const std::wstring suffix = stream_name.substr(0, stream_name.rfind(L':'));
    UniqueFile in(CreateFileW((from + suffix).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    UniqueFile out(CreateFileW((to + suffix).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!in || !out) return false;
    char buffer[16384];
    for (DWORD read = 0;;) {
      if (!ReadFile(in.Get(), buffer, sizeof buffer, &read, nullptr)) return false;
      if (read == 0) break;
      DWORD written = 0;
      if (!WriteFile(out.Get(), buffer, read, &written, nullptr) || written != read) return false;
    }
  } while (FindNextStreamW(streams.Get(), &stream));
  return GetLastError() == ERROR_HANDLE_EOF;
}

void WriteRange(const std::string& path, HANDLE file, const char* data, std::size_t size, bool damaged) {
  if (size > MAXDWORD) throw EWriteError(path, ERROR_FILE_TOO_LARGE, damaged);
  DWORD written = 0;
  if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr)) throw EWriteError(path, GetLastError(), damaged);
  if (written != size) throw EWriteError(path, ERROR_DISK_FULL, damaged);  // a short write: no room left
}

// The new file, a piece at a time, so that a stop asked meanwhile is heard; false when it was.
bool WriteAll(const std::string& path, HANDLE file, const std::string& bytes, const std::function<bool()>& stop) {
  constexpr std::size_t kPiece = 1 << 20;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    if (stop()) return false;
    WriteRange(path, file, bytes.data() + at, std::min(kPiece, bytes.size() - at), false);
  }
  return true;
}

void SetEnd(const std::string& path, HANDLE file, std::size_t size, bool damaged) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) throw EWriteError(path, GetLastError(), damaged);
}

// Over the earlier page, which keeps its own permissions and owner. The room the new page needs
// beyond the earlier one is taken first, by writing its last bytes where they belong (an extension
// alone would be sparse, and reserve nothing): without room, the earlier page is cut back to its
// size and stands untouched. Only a failure after that can leave it damaged. It ends where the new
// page ends, longer or shorter than the earlier one.
void WriteInPlace(const std::string& path, HANDLE page, const std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(page, &size)) throw EWriteError(path, GetLastError());
  const std::size_t earlier = static_cast<std::size_t>(size.QuadPart);
  if (bytes.size() > earlier) {
    try {
      if (!SetFilePointerEx(page, size, nullptr, FILE_BEGIN)) throw EWriteError(path, GetLastError());
      WriteRange(path, page, bytes.data() + earlier, bytes.size() - earlier, false);
      if (!FlushFileBuffers(page)) throw EWriteError(path, GetLastError());
    } catch (const EWriteError&) {
      SetFilePointerEx(page, size, nullptr, FILE_BEGIN);
      SetEndOfFile(page);
      throw;
    }
  }
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(page, start, nullptr, FILE_BEGIN)) throw EWriteError(path, GetLastError());
  WriteRange(path, page, bytes.data(), std::min(bytes.size(), earlier), true);
  SetEnd(path, page, bytes.size(), true);
  if (!FlushFileBuffers(page)) throw EWriteError(path, GetLastError(), true);
}

// Whether `error` came from another program holding the file for a moment (an antivirus, an
// indexer, a backup): a rename it refuses is worth trying again. A refusal that the file's own
// permissions give fails the probe too; a probe that succeeds means the hold has ended since.
bool Held(DWORD error, const std::wstring& file) {
  if (SharingViolation(error)) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  UniqueFile probe(CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  return probe || GetLastError() == ERROR_SHARING_VIOLATION;
}

constexpr DWORD kPatience = 2000;

}  // namespace

bool SaveTextFile(const std::string& path, const std::string& bytes, const std::function<bool()>& stop) {
  std::wstring full = path.empty() ? std::wstring() : LongPath(path);
  std::size_t slash = full.rfind(L'\\');
  if (full.empty() || slash == std::wstring::npos || slash + 1 == full.size()) CannotCreate(path, ERROR_INVALID_NAME);
  if (!DeviceNamed(LastName(path)).empty()) CannotCreate(path, kErrorDeviceName);
  full = FinalPath(full);
  slash = full.rfind(L'\\');
  const std::string folder = Utf8(full.substr(0, slash));

  WIN32_FILE_ATTRIBUTE_DATA earlier{};
  const bool exists = GetFileAttributesExW(full.c_str(), GetFileExInfoStandard, &earlier) != FALSE;
  const DWORD attributes = exists ? earlier.dwFileAttributes : FILE_ATTRIBUTE_NORMAL;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(path, kErrorIsAFolder);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(path, ERROR_FILE_READ_ONLY);
  if (stop()) return false;

  const auto in_place = [&] {
    UniqueFile page;
    const DWORD opened = WithPatience(
        kPatience,
        [&] {
          page.Reset(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
          return static_cast<bool>(page);
        },
        [&](DWORD error) { return Held(error, full); });
    if (opened != ERROR_SUCCESS) CannotCreate(path, opened);
    if (stop()) return false;
    WriteInPlace(path, page.Get(), bytes);
    return true;
  };
  // A new file would lose what the file system keeps with the earlier one alone.
  if (exists && (attributes & (FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED)) != 0) return in_place();

  // Created with the earlier page's permissions and owner, so that nobody it kept out can open
  // the new one meanwhile; where they are only the folder's, the new one takes the folder's too.
  std::optional<Security> security;
  SECURITY_DESCRIPTOR descriptor{};
  SECURITY_ATTRIBUTES carried{sizeof carried, &descriptor, FALSE};
  if (exists) {
    security = ReadSecurity(full);
    if (!security) return in_place();
    if (security->Carried() &&
        !(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
          SetSecurityDescriptorDacl(&descriptor, TRUE, security->dacl, FALSE) &&
          SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, security->protected_dacl ? SE_DACL_PROTECTED : 0) &&
          (!security->other_owner || (SetSecurityDescriptorOwner(&descriptor, security->owner, FALSE) &&
                                      SetSecurityDescriptorGroup(&descriptor, security->group, FALSE))))) {
      return in_place();
    }
  }

  // Same folder as the target, so the final rename never crosses volumes.
  TemporaryFile pending;
  {
    const DWORD own = exists ? attributes & kCarriedAttributes : 0;
    UniqueFile file = pending.Create(folder, security && security->Carried() ? &carried : nullptr,
                                     own != 0 ? own : FILE_ATTRIBUTE_NORMAL);
    if (!file) {
      const DWORD why = GetLastError();
      // A folder where this user may overwrite the page but not create files, or an owner that
      // only a privilege could give: the page is written in place, where it keeps what it has.
      if (exists && (why == ERROR_ACCESS_DENIED || why == ERROR_INVALID_OWNER || why == ERROR_PRIVILEGE_NOT_HELD)) {
        return in_place();
      }
      CannotCreate(path, why);
    }
    if (!WriteAll(path, file.Get(), bytes, stop)) return false;
    // On the disk before the rename: otherwise a power cut just after it can leave an empty file
    // where the earlier page was.
    if (!FlushFileBuffers(file.Get())) throw EWriteError(path, GetLastError());
    if (exists) {
      // An inherited set of permissions stays inherited from the folder; an explicit one is kept.
      const SECURITY_INFORMATION inheritance =
          security->protected_dacl ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
      std::wstring name = pending.Path();
      const bool kept = (!security->Carried() ||
                         SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                                               nullptr, nullptr, security->dacl, nullptr) == ERROR_SUCCESS) &&
                        CopyTimeAndStreams(full, earlier, pending.Path(), file.Get());
      if (!kept) {
        file.Reset();
        pending.Discard();
        return in_place();
      }
    }
  }
  if (stop()) return false;

  const DWORD moved = WithPatience(
      kPatience,
      [&] { return MoveFileExW(pending.Path().c_str(), full.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE; },
      [&](DWORD error) { return Held(error, full); });
  if (moved != ERROR_SUCCESS) CannotCreate(path, moved);
  pending.Keep();
  return true;
}

bool CanCreateFilesIn(const std::string& folder) {
  TemporaryFile probe;
  return static_cast<bool>(probe.Create(folder));
}
