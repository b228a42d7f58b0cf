// Saving a whole text file so that the earlier one survives a failure.
#ifndef QUELMARO_PLATFORM_TEXTFILE_H
#define QUELMARO_PLATFORM_TEXTFILE_H

#include <functional>
#include <string>

// How a save ended: saved, or stopped before the file was touched; `leftover` names a temporary
// file that could not be deleted, as a user reads its path, where one stays.
struct SaveResult {
  bool saved = false;
  std::string leftover;
  explicit operator bool() const { return saved; }
};

// Writes `bytes` beside `path`, created from its first byte with the earlier file's protection
// where a new file would not have it, and then swaps it in with one rename, through a link to the
// file rather than over the link. An existing file keeps its attributes, permissions and owner,
// creation time and alternate streams. A file held by another program is tried again for two
// seconds, and then told as held. EFCreateError when the name can't be created or replaced (a
// read-only or held file, a device's name in any spelling included), EWriteError when the bytes
// can't all be written; either way `path` is untouched, and a temporary file that could not be
// deleted is named in the error (Leftover).
// Where the folder lets this user overwrite the file but not create one, where the file's
// permissions, owner or streams can't be given to a new one, and for an encrypted or compressed
// file, it is written in place, its room taken first: a disk without that room leaves it
// untouched, and only a failure after that (an EWriteError that says Damaged) can damage it.
// Not saved, with nothing replaced, when `stop` answered true before the file was touched: before
// the rename, or before writing in place began; once it has begun, it ends.
[[nodiscard]] SaveResult SaveTextFile(const std::string& path, const std::string& bytes,
                                      const std::function<bool()>& stop = [] { return false; });

// The names of this program's temporary files, one for each `attempt` below kTemporaryNames:
// "qlmXXXX.tmp", as the system's own are shaped, which stop at MAX_PATH.
inline constexpr unsigned kTemporaryNames = 0x10000;
std::wstring TemporaryName(unsigned attempt);

// Whether this user can create a file in `folder`, found by creating one and deleting it again:
// permissions, a read-only medium and a full disk all answer the same way.
bool CanCreateFilesIn(const std::string& folder);

#endif
