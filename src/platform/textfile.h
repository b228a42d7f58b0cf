// Saving a whole text file so that the earlier one survives any failure.
#ifndef QUELMARO_PLATFORM_TEXTFILE_H
#define QUELMARO_PLATFORM_TEXTFILE_H

#include <string>

// Writes `bytes` beside `path` and then swaps it in with one rename; an existing file keeps its
// attributes. EFCreateError when the name can't be created or replaced (a read-only or locked
// file included), EWriteError when the bytes can't all be written; either way `path` is untouched.
void SaveTextFile(const std::string& path, const std::string& bytes);

// Whether this user can create a file in `folder`, found by creating one and deleting it again:
// permissions, a read-only medium and a full disk all answer the same way.
bool CanCreateFilesIn(const std::string& folder);

#endif
