// File reads.
#include "platform/filebytes.h"

#include <algorithm>
#include <new>

#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/path.h"

// Reads a file into memory under a byte limit, reporting failures as error codes. ReadFileBytes
// rejects folders and files over the limit, then hands the open handle and the size found to
// ReadOpenFile, which reads on until a short read or the limit. A failed read or allocation leaves
// `bytes` empty.
unsigned long ReadOpenFile(HANDLE file, std::size_t most, std::size_t first, std::string& bytes) {
  constexpr std::size_t kPiece = 1 << 20;
  bytes.clear();
  std::size_t used = 0;
  try {
    // At least one byte is asked for unless `most` is 0; once `used` reaches `most`, `want`
    // becomes 0 and the loop ends.
    for (std::size_t want = std::min(std::max<std::size_t>(first, 1), most); want > 0;
         want = std::min(kPiece, most - used)) {
      bytes.resize(used + want);
      DWORD read = 0;
      if (!ReadFile(file, bytes.data() + used, static_cast<DWORD>(want), &read, nullptr)) {
        const DWORD error = GetLastError();
        bytes.clear();
        return error;
      }
      used += read;
      if (read < want) break;
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  // Cuts off the part of the last piece that the read did not fill.
  bytes.resize(used);
  return ERROR_SUCCESS;
}

unsigned long ReadFileBytes(const std::string& path, std::size_t most, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = LongPath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // Checked before opening, because CreateFileW without backup semantics refuses a folder with a
  // less telling error.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kErrorIsAFolder;
  const UniqueFile file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return GetLastError();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return GetLastError();
  // The extra byte makes the first read come back short: a 10-byte file is asked for 11, returns
  // 10, and needs no second read.
  if (static_cast<unsigned long long>(size.QuadPart) > most) return ERROR_FILE_TOO_LARGE;
  // Until the end, as it is now: a file that grew or shrank meanwhile is read as far as it goes.
  return ReadOpenFile(file.Get(), most, static_cast<std::size_t>(size.QuadPart) + 1, bytes);
}
