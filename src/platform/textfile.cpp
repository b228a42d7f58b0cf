// Text file save.
#include "platform/textfile.h"

#include <windows.h>

#include <utility>

#include "platform/errors.h"
#include "platform/handle.h"

namespace {

[[noreturn]] void CannotCreate(const std::string& path) {
  throw EFCreateError("Cannot create file \"" + path + "\"");
}

class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) DeleteFileA(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

void SaveTextFile(const std::string& path, const std::string& bytes) {
  char full[MAX_PATH];
  char* name = nullptr;
  const DWORD length = path.empty() ? 0 : GetFullPathNameA(path.c_str(), MAX_PATH, full, &name);
  if (length == 0 || length >= MAX_PATH || name == nullptr || *name == '\0') CannotCreate(path);

  const DWORD attributes = GetFileAttributesA(full);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) CannotCreate(path);

  // Same folder as the target, so the final rename never crosses volumes.
  const std::string folder(full, name);
  char temporary[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), "qlm", 0, temporary) == 0) CannotCreate(path);
  TemporaryFile pending(temporary);

  {
    UniqueFile file(CreateFileA(pending.Path().c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) CannotCreate(path);
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (bytes.size() > MAXDWORD || !WriteFile(file.Get(), bytes.data(), size, &written, nullptr) || written != size) {
      throw EWriteError("Stream write error");
    }
  }

  if (!MoveFileExA(pending.Path().c_str(), full, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) CannotCreate(path);
  pending.Keep();
  if (exists) SetFileAttributesA(full, attributes);
}
