// Mapped file.
#include "platform/mappedfile.h"

#include <windows.h>

#include "platform/handle.h"
#include "platform/path.h"

MappedFile::MappedFile(const std::string& path) {
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
      static_cast<unsigned long long>(size.QuadPart) > static_cast<SIZE_T>(-1)) {
    return;
  }
  const UniqueAny<handle_traits::NullIsEmpty<HANDLE, CloseHandle>> mapping(
      CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return;
  view_ = MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0);
  if (view_ != nullptr) bytes_ = std::string_view(static_cast<const char*>(view_), static_cast<std::size_t>(size.QuadPart));
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
}
