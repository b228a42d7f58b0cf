// Whole file reads.
#include "platform/filebytes.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/path.h"

unsigned long ReadFileBytes(const std::string& path, std::size_t most, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = LongPath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kErrorIsAFolder;
  const UniqueFile file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return GetLastError();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return GetLastError();
  if (static_cast<unsigned long long>(size.QuadPart) > most) return ERROR_FILE_TOO_LARGE;
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  // Until the end, as it is now: a file that grew or shrank meanwhile is read as far as it goes.
  constexpr DWORD kPiece = 1 << 20;
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (bytes.size() >= most) break;
      try {
        bytes.resize(std::min<std::size_t>(most, bytes.size() + kPiece));
      } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
      }
    }
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(kPiece, bytes.size() - used));
    if (!ReadFile(file.Get(), bytes.data() + used, want, &read, nullptr)) {
      const DWORD error = GetLastError();
      bytes.clear();
      return error;
    }
    if (read == 0) break;
    used += read;
  }
  bytes.resize(used);
  return ERROR_SUCCESS;
}
