// Paths: the absolute form a user reads, the \\?\ form that reaches every name as it is on disk,
// and joining and splitting them. Joining and splitting need no system: they build everywhere.
#ifndef QUELMARO_PLATFORM_PATH_H
#define QUELMARO_PLATFORM_PATH_H

#include <string>
#include <string_view>

// `name` in `folder`, with one separator between them however the folder was written: a drive
// root ("H:\\"), a share's root or a folder typed with a trailing backslash ends in one already.
inline std::string JoinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// The last name of `path`, trailing separators aside; a drive's or a share's root stands whole.
inline std::string LastName(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// The absolute form of `path`, as the user would read it.
std::string FullPath(std::string_view path);

// What the user gave (an argument, a drop, a typed name), made absolute once and put in its long
// \\?\ form (\\?\UNC\server\share\... for a network path). Names joined to it are then taken as they
// are: a trailing dot or space stays, and "aux.url" is a file, not a device.
std::string ExtendedPath(std::string_view path);

// A \\?\ path back in the form a user reads; any other path as it is.
std::string ShownPath(const std::string& path);

// The folder `path` is in, as a user reads it: a drive's root keeps its separator.
std::string FolderOf(const std::string& path);

// Whether two paths name the same place, as Windows compares names: without regard to case, and
// to a trailing separator.
bool SamePath(std::string a, std::string b);

// The wide path the file functions are given: one already in its \\?\ form as it is, any other
// made absolute and put in that form, so that it reaches past MAX_PATH.
std::wstring LongPath(std::string_view path);

#endif
