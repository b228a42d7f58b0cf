// Text file save.
#include "platform/textfile.h"

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <utility>

#include "platform/buffer.h"
#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

[[noreturn]] void CannotCreate(const std::string& path, DWORD code) { throw EFCreateError(path, code); }

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // A new file of its own in `folder`. The system's temporary names stop at MAX_PATH, so the
  // name is made here, in the same "qlmXXXX.tmp" shape.
  // On failure, GetLastError() tells why.
  UniqueFile Create(const std::wstring& folder) {
    const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 8);
    for (DWORD n = 0; n <= 0xFFFF; ++n) {
      wchar_t name[16];
      wsprintfW(name, L"\\qlm%04X.tmp", (seed + n) & 0xFFFF);
      UniqueFile file(CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
      if (file) {
        path_ = folder + name;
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

// What the earlier page had of its own, carried to its replacement before the rename: its
// permissions and owner, creation time and alternate streams; its attributes are set again after
// the rename. False when its permissions or owner could not be read or carried: the replacement
// would then have the folder's, which may be looser.
bool CopyWhatTheFileHad(const std::wstring& from, const std::wstring& to, HANDLE to_handle) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PSID owner = nullptr, group = nullptr;
  PACL dacl = nullptr;
  if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                            &group, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const UniqueLocal descriptor_owner(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  // An inherited set stays inherited from the folder; an explicit one is carried as it is.
  const SECURITY_INFORMATION inheritance =
      (control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
  std::wstring name = to;
  if (SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr, dacl,
                            nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // Only an administrator may give a file another's owner: where the owner is this user's
  // anyway, nothing is lost.
  if (SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, owner,
                            group, nullptr, nullptr) != ERROR_SUCCESS) {
    PSECURITY_DESCRIPTOR now = nullptr;
    PSID now_owner = nullptr;
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &now_owner, nullptr, nullptr,
                              nullptr, &now) != ERROR_SUCCESS) {
      return false;
    }
    const UniqueLocal now_holder(now);
    if (owner == nullptr || now_owner == nullptr || !EqualSid(owner, now_owner)) return false;
  }

  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &data)) SetFileTime(to_handle, &data.ftCreationTime, nullptr, nullptr);

  WIN32_FIND_STREAM_DATA stream{};
  UniqueFind streams(FindFirstStreamW(from.c_str(), FindStreamInfoStandard, &stream, 0));
  if (!streams) return true;
  do {
    const std::wstring stream_name = stream.cStreamName;  // ":name:$DATA"
    if (stream_name == L"::$DATA") continue;
    const std::wstring suffix = stream_name.substr(0, stream_name.rfind(L':'));
    UniqueFile in(CreateFileW((from + suffix).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    UniqueFile out(CreateFileW((to + suffix).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    char buffer[16384];
    DWORD read = 0, written = 0;
    while (in && out && ReadFile(in.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
      WriteFile(out.Get(), buffer, read, &written, nullptr);
    }
  } while (FindNextStreamW(streams.Get(), &stream));
  return true;
}

void WriteRange(const std::string& path, HANDLE file, const char* data, std::size_t size, bool damaged) {
  if (size > MAXDWORD) throw EWriteError(path, ERROR_FILE_TOO_LARGE, damaged);
  DWORD written = 0;
  if (!WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr)) throw EWriteError(path, GetLastError(), damaged);
  if (written != size) throw EWriteError(path, ERROR_DISK_FULL, damaged);  // a short write: no room left
}

void WriteAll(const std::string& path, HANDLE file, const std::string& bytes) {
  WriteRange(path, file, bytes.data(), bytes.size(), false);
}

// Over the earlier page, which keeps its own permissions and owner. The room the new page needs
// beyond the earlier one is taken first, by writing its last bytes where they belong (an extension
// alone would be sparse, and reserve nothing): without room, the earlier page is cut back to its
// size and stands untouched. Only a failure after that can leave it damaged.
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
  if (!SetEndOfFile(page) || !FlushFileBuffers(page)) throw EWriteError(path, GetLastError(), true);
}

// Whether `error` came from another program holding the file for a moment (an antivirus, an
// indexer, a backup): a rename it refuses is worth trying again.
bool Held(DWORD error, const std::wstring& file) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  UniqueFile probe(CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

// Runs `step` until it succeeds, trying again for two seconds while the file is held by another
// program; the system's error when it gives up.
template <typename Step>
DWORD WithPatience(const std::wstring& file, Step step) {
  const ULONGLONG until = GetTickCount64() + 2000;
  for (;;) {
    if (step()) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (!Held(error, file) || GetTickCount64() > until) return error;
    Sleep(50);
  }
}

}  // namespace

void SaveTextFile(const std::string& path, const std::string& bytes) {
  std::wstring full = path.empty() ? std::wstring() : LongPath(path);
  std::size_t slash = full.rfind(L'\\');
  if (full.empty() || slash == std::wstring::npos || slash + 1 == full.size()) CannotCreate(path, ERROR_INVALID_NAME);
  full = FinalPath(full);
  slash = full.rfind(L'\\');

  const DWORD attributes = GetFileAttributesW(full.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(path, kErrorIsAFolder);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(path, ERROR_FILE_READ_ONLY);

  const auto in_place = [&] {
    UniqueFile page;
    const DWORD opened = WithPatience(full, [&] {
      page.Reset(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      return static_cast<bool>(page);
    });
    if (opened != ERROR_SUCCESS) CannotCreate(path, opened);
    WriteInPlace(path, page.Get(), bytes);
  };

  // Same folder as the target, so the final rename never crosses volumes.
  TemporaryFile pending;
  {
    UniqueFile file = pending.Create(full.substr(0, slash));
    if (!file) {
      const DWORD why = GetLastError();
      // A folder where this user may overwrite the page but not create files: the page is written
      // in place, as it always was there.
      if (!exists || why != ERROR_ACCESS_DENIED) CannotCreate(path, why);
      in_place();
      return;
    }
    WriteAll(path, file.Get(), bytes);
    // On the disk before the rename: otherwise a power cut just after it can leave an empty file
    // where the earlier page was.
    if (!FlushFileBuffers(file.Get())) throw EWriteError(path, GetLastError());
    if (exists && !CopyWhatTheFileHad(full, pending.Path(), file.Get())) {
      // Its replacement can't have its permissions: it is written in place, where it keeps them.
      file.Reset();
      pending.Discard();
      in_place();
      return;
    }
  }

  const DWORD moved = WithPatience(full, [&] {
    return MoveFileExW(pending.Path().c_str(), full.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  });
  if (moved != ERROR_SUCCESS) CannotCreate(path, moved);
  pending.Keep();
  if (exists) SetFileAttributesW(full.c_str(), attributes);
}

bool CanCreateFilesIn(const std::string& folder) {
  std::wstring path = LongPath(folder);
  if (!path.empty() && path.back() == L'\\') path.pop_back();  // a drive root, "E:\", ends in one
  TemporaryFile probe;
  return static_cast<bool>(probe.Create(path));
}
