// Saving a whole text file so that the earlier one survives a failure.
#ifndef QUELMARO_PLATFORM_TEXTFILE_H
#define QUELMARO_PLATFORM_TEXTFILE_H

#include <functional>
#include <string>

// Writes `bytes` beside `path`, created from its first byte with the earlier file's permissions,
// and then swaps it in with one rename, through a link to the file rather than over the link.
// An existing file keeps its attributes, permissions and owner, creation time and alternate
// streams. A file held by another program is tried again for two seconds. EFCreateError when
// the name can't be created or replaced (a read-only or locked file, a device's name included),
// EWriteError when the bytes can't all be written; either way `path` is untouched.
// Where the folder lets this user overwrite the file but not create one, where the file's
// permissions, owner or streams can't be given to a new one, and for an encrypted or compressed
// file, it is written in place, its room taken first: a disk without that room leaves it
// untouched, and only a failure after that (an EWriteError that says Damaged) can damage it.
// False, with nothing replaced and nothing left behind, when `stop` answered true before the
// file was touched.
[[nodiscard]] bool SaveTextFile(const std::string& path, const std::string& bytes,
                                const std::function<bool()>& stop = [] { return false; });

// Whether this user can create a file in `folder`, found by creating one and deleting it again:
// permissions, a read-only medium and a full disk all answer the same way.
bool CanCreateFilesIn(const std::string& folder);

#endif
