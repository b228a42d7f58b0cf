// Text file save.
#include "platform/textfile.h"

#include <windows.h>

#include <utility>

#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/text.h"

namespace {

[[noreturn]] void CannotCreate(const std::string& path, DWORD code) { throw EFCreateError(path, code); }

class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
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

 private:
  std::wstring path_;
};

}  // namespace

void SaveTextFile(const std::string& path, const std::string& bytes) {
  const std::wstring full = path.empty() ? std::wstring() : LongPath(path);
  const std::size_t slash = full.rfind(L'\\');
  if (full.empty() || slash == std::wstring::npos || slash + 1 == full.size()) CannotCreate(path, ERROR_INVALID_NAME);

  const DWORD attributes = GetFileAttributesW(full.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CannotCreate(path, kErrorIsAFolder);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) CannotCreate(path, ERROR_FILE_READ_ONLY);

  // Same folder as the target, so the final rename never crosses volumes.
  TemporaryFile pending;
  {
    UniqueFile file = pending.Create(full.substr(0, slash));
    if (!file) CannotCreate(path, GetLastError());
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (bytes.size() > MAXDWORD) throw EWriteError(path, ERROR_FILE_TOO_LARGE);
    if (!WriteFile(file.Get(), bytes.data(), size, &written, nullptr)) throw EWriteError(path, GetLastError());
    if (written != size) throw EWriteError(path, ERROR_DISK_FULL);  // a short write: no room left
    // On the disk before the rename: otherwise a power cut just after it can leave an empty file
    // where the earlier page was.
    if (!FlushFileBuffers(file.Get())) throw EWriteError(path, GetLastError());
  }

  if (!MoveFileExW(pending.Path().c_str(), full.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    CannotCreate(path, GetLastError());
  }
  pending.Keep();
  if (exists) SetFileAttributesW(full.c_str(), attributes);
}

bool CanCreateFilesIn(const std::string& folder) {
  std::wstring path = LongPath(folder);
  if (!path.empty() && path.back() == L'\\') path.pop_back();  // a drive root, "E:\", ends in one
  TemporaryFile probe;
  return static_cast<bool>(probe.Create(path));
}
