// A whole file's bytes, read with plain reads into memory: a read that fails (a USB stick pulled
// out, a share gone) is an error to report, where a mapping of the file would end the program.
#ifndef QUELMARO_PLATFORM_FILEBYTES_H
#define QUELMARO_PLATFORM_FILEBYTES_H

#include <cstddef>
#include <string>

// ERROR_SUCCESS and the bytes, or the system's error: the file is missing, held with no sharing,
// not readable by this user, or a read failed; kErrorIsAFolder for a folder,
// ERROR_FILE_TOO_LARGE for a file of more than `most` bytes, ERROR_NOT_ENOUGH_MEMORY where
// this process has no room for them.
unsigned long ReadFileBytes(const std::string& path, std::size_t most, std::string& bytes);

#endif
