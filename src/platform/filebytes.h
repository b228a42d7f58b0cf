// A file's bytes, read with plain reads into memory: a read that fails (a USB stick pulled out, a
// share gone) is an error to report, where a mapping of the file would end the program.
#ifndef QUELMARO_PLATFORM_FILEBYTES_H
#define QUELMARO_PLATFORM_FILEBYTES_H

#include <windows.h>

#include <cstddef>
#include <string>

// ERROR_SUCCESS and the bytes, or the system's error: the file is missing, held with no sharing,
// not readable by this user, or a read failed; kErrorIsAFolder for a folder,
// ERROR_FILE_TOO_LARGE for a file of more than `most` bytes, ERROR_NOT_ENOUGH_MEMORY where
// this process has no room for them.
unsigned long ReadFileBytes(const std::string& path, std::size_t most, std::string& bytes);

// The open `file` from where it stands until its end, or until `most` bytes: a first read of
// `first` bytes (what it is expected to hold, so that one read is nearly always all it takes),
// then a piece at a time until a read comes back short. ERROR_SUCCESS, or the system's error;
// ERROR_NOT_ENOUGH_MEMORY where this process has no room for them.
unsigned long ReadOpenFile(HANDLE file, std::size_t most, std::size_t first, std::string& bytes);

#endif
