// A file's bytes, read-only, as the system maps them into memory: a registry hive of any size is
// read without a copy, and without locking it against others.
#ifndef QUELMARO_PLATFORM_MAPPEDFILE_H
#define QUELMARO_PLATFORM_MAPPEDFILE_H

#include <string>
#include <string_view>

class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Empty where the file can't be opened or mapped (missing, locked by its owner, a folder, too
  // large for this process's address space).
  std::string_view Bytes() const { return bytes_; }

 private:
  void* view_ = nullptr;
  std::string_view bytes_;
};

#endif
