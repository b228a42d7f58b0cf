// Text file save.
#include "platform/textfile.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "platform/filesecurity.h"
#include "platform/folder.h"
#include "platform/handle.h"
#include "platform/path.h"
#include "platform/patience.h"
#include "platform/text.h"

namespace {

[[noreturn]] void CannotCreate(const std::string& path, DWORD code) { throw EFCreateError(path, code); }

// How long another program's hold on the page, or on its temporary file, is waited for.
constexpr DWORD kPatience = 2000;

// What a replacement takes of the earlier file's attributes; read-only is refused before.
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // A new file of its own in `folder`, with `security` and `attributes` from its creation. The
  // system's temporary names stop at MAX_PATH, so the name is made here, in the same "qlmXXXX.tmp"
  // shape. On failure, GetLastError() tells why.
  UniqueFile Create(const std::string& folder, SECURITY_ATTRIBUTES* security = nullptr,
                    DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    for (unsigned n = 0; n < kTemporaryNames; ++n) {
      const std::wstring path = LongPath(JoinPath(folder, Utf8(TemporaryName(n))));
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
  // Deletes it, trying again while another program (an antivirus) holds it; false, with its path
  // kept, where it stays.
  bool Discard() {
    if (path_.empty()) return true;
    const DWORD deleted = WithPatience(
        kPatience, [&] { return DeleteFileW(path_.c_str()) != FALSE || GetLastError() == ERROR_FILE_NOT_FOUND; },
        [](DWORD error) { return SharingViolation(error) || error == ERROR_ACCESS_DENIED; });
    if (deleted != ERROR_SUCCESS) return false;
    path_.clear();
    return true;
  }

 private:
  std::wstring path_;
};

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
// alone would be sparse, and reserve nothing): without room, or when `stop` answers true by then,
// the earlier page is cut back to its size and stands untouched, and false is returned for a stop.
// From the first byte overwritten on, it is finished: only a failure after that can leave it
// damaged. It ends where the new page ends, longer or shorter than the earlier one.
bool WriteInPlace(const std::string& path, HANDLE page, const std::string& bytes, const std::function<bool()>& stop) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(page, &size)) throw EWriteError(path, GetLastError());
  const std::size_t earlier = static_cast<std::size_t>(size.QuadPart);
  const auto cut_back = [&] {
    SetFilePointerEx(page, size, nullptr, FILE_BEGIN);
    SetEndOfFile(page);
  };
  if (bytes.size() > earlier) {
    try {
      if (!SetFilePointerEx(page, size, nullptr, FILE_BEGIN)) throw EWriteError(path, GetLastError());
      WriteRange(path, page, bytes.data() + earlier, bytes.size() - earlier, false);
      if (!FlushFileBuffers(page)) throw EWriteError(path, GetLastError());
    } catch (const EWriteError&) {
      cut_back();
      throw;
    }
  }
  if (stop()) {
    if (bytes.size() > earlier) cut_back();
    return false;
  }
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(page, start, nullptr, FILE_BEGIN)) throw EWriteError(path, GetLastError());
  WriteRange(path, page, bytes.data(), std::min(bytes.size(), earlier), true);
  SetEnd(path, page, bytes.size(), true);
  if (!FlushFileBuffers(page)) throw EWriteError(path, GetLastError(), true);
  return true;
}

// Whether `error` came from another program holding the file (an antivirus, an indexer, a backup,
// an editor): a rename it refuses is worth trying again, and is told as the hold it is. A rename
// over a file that another program has open without sharing its deletion is refused as access
// denied: a probe that asks for deletion then meets the hold too, where the file's own permissions
// would refuse it; a probe that succeeds means the hold has ended since.
bool Held(DWORD error, const std::wstring& file) {
  if (SharingViolation(error)) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  UniqueFile probe(CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  return probe || GetLastError() == ERROR_SHARING_VIOLATION;
}

// Runs `step` with patience for a hold; a hold that outlasts it is told as the sharing violation it
// is, whatever error the step itself met. ERROR_CANCELLED where `stop` answered true meanwhile.
template <typename Step>
DWORD WithPatienceForHolds(const std::wstring& file, const std::function<bool()>& stop, Step step) {
  bool held = false;
  const DWORD error = WithPatience(kPatience, step, [&](DWORD why) {
    held = Held(why, file);
    return held && !stop();
  });
  if (error != ERROR_SUCCESS && stop()) return ERROR_CANCELLED;
  return error != ERROR_SUCCESS && held ? ERROR_SHARING_VIOLATION : error;
}

}  // namespace

std::wstring TemporaryName(unsigned attempt) {
  static const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 8);
  wchar_t name[16];
  wsprintfW(name, L"qlm%04X.tmp", (seed + attempt) & 0xFFFF);
  return name;
}

SaveResult SaveTextFile(const std::string& path, const std::string& bytes, const std::function<bool()>& stop) {
  if (const std::string device = DeviceInPath(path); !device.empty()) CannotCreate(path, kErrorDeviceName);
  std::wstring full = path.empty() ? std::wstring() : LongPath(path);
  std::size_t slash = full.rfind(L'\\');
  if (full.empty() || slash == std::wstring::npos || slash + 1 == full.size()) CannotCreate(path, ERROR_INVALID_NAME);
  // The file a path leads to, links followed, so that a link to the page is written through rather
  // than replaced by a file of its own; the path itself where it leads nowhere yet.
  if (const std::optional<std::string> final = FinalPathOf(Utf8(full))) full = Wide(*final);
  slash = full.rfind(L'\\');
  const std::wstring folder = full.substr(0, slash);

  WIN32_FILE_ATTRIBUTE_DATA earlier{};
  const bool exists = GetFileAttributesExW(full.c_str(), GetFileExInfoStandard, &earlier) != FALSE;
  const DWORD attributes = exists ? earlier.dwFileAttributes : FILE_ATTRIBUTE_NORMAL;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(path, kErrorIsAFolder);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(path, ERROR_FILE_READ_ONLY);
  if (stop()) return {};

  const auto in_place = [&]() -> SaveResult {
    UniqueFile page;
    const DWORD opened = WithPatienceForHolds(full, stop, [&] {
      page.Reset(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      return static_cast<bool>(page);
    });
    if (opened == ERROR_CANCELLED) return {};
    if (opened != ERROR_SUCCESS) CannotCreate(path, opened);
    if (stop() || !WriteInPlace(path, page.Get(), bytes, stop)) return {};
    return {true, {}};
  };
  // A new file would lose what the file system keeps with the earlier one alone.
  if (exists && (attributes & (FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED)) != 0) return in_place();

  // Created with the earlier page's protection where a new file would not have it, so that nobody
  // it kept out can open the new one meanwhile.
  FileProtection protection;
  SECURITY_ATTRIBUTES* carried = nullptr;
  if (exists) {
    if (!protection.Read(full, folder)) return in_place();
    carried = protection.Attributes();
    if (protection.MustCarry() && carried == nullptr) return in_place();
  }

  // Same folder as the target, so the final rename never crosses volumes.
  TemporaryFile pending;
  const auto left = [&] { return pending.Discard() ? std::string() : ShownPath(Utf8(pending.Path())); };
  try {
    {
      const DWORD own = exists ? attributes & kCarriedAttributes : 0;
      UniqueFile file = pending.Create(Utf8(folder), carried, own != 0 ? own : FILE_ATTRIBUTE_NORMAL);
      if (!file) {
        const DWORD why = GetLastError();
        // A folder where this user may overwrite the page but not create files, or an owner that
        // only a privilege could give: the page is written in place, where it keeps what it has.
        if (exists && (why == ERROR_ACCESS_DENIED || why == ERROR_INVALID_OWNER || why == ERROR_PRIVILEGE_NOT_HELD)) {
          return in_place();
        }
        CannotCreate(path, why);
      }
      if (!WriteAll(path, file.Get(), bytes, stop)) {
        file.Reset();
        return {false, left()};
      }
      // On the disk before the rename: otherwise a power cut just after it can leave an empty file
      // where the earlier page was.
      if (!FlushFileBuffers(file.Get())) throw EWriteError(path, GetLastError());
      if (exists && !(protection.Reapply(pending.Path()) && CopyTimeAndStreams(full, earlier, pending.Path(), file.Get()))) {
        file.Reset();
        if (const std::string stays = left(); !stays.empty()) throw EFCreateError(path, ERROR_ACCESS_DENIED, stays);
        return in_place();
      }
    }
    if (stop()) return {false, left()};

    const DWORD moved = WithPatienceForHolds(full, stop, [&] {
      return MoveFileExW(pending.Path().c_str(), full.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    });
    if (moved == ERROR_CANCELLED) return {false, left()};
    if (moved != ERROR_SUCCESS) CannotCreate(path, moved);
  } catch (EFileError& failure) {
    if (failure.Leftover().empty()) failure.SetLeftover(left());
    throw;
  }
  pending.Keep();
  return {true, {}};
}

bool CanCreateFilesIn(const std::string& folder) {
  TemporaryFile probe;
  return static_cast<bool>(probe.Create(folder));
}
