// Path forms.
#include "platform/path.h"

#include <windows.h>

#include <algorithm>

#include "platform/buffer.h"
#include "platform/text.h"

namespace {

constexpr wchar_t kExtended[] = L"\\\\?\\";
constexpr wchar_t kExtendedUnc[] = L"\\\\?\\UNC\\";

// Empty when the system can't make it absolute.
std::wstring FullPathOf(const std::wstring& path) {
  return GrowToFit<wchar_t>(std::max<std::size_t>(path.size() + 64, MAX_PATH), [&](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
  });
}

// The \\?\ form is taken literally, so a doubled separator (a root written with a trailing
// backslash, then joined with one) must go first.
std::wstring ExtendedForm(const std::wstring& full_path) {
  if (full_path.rfind(kExtended, 0) == 0 || full_path.rfind(L"\\\\.\\", 0) == 0) return full_path;
  const bool unc = full_path.rfind(L"\\\\", 0) == 0;
  std::wstring extended = unc ? kExtendedUnc : kExtended;
  for (std::size_t i = unc ? 2 : 0; i < full_path.size(); ++i) {
    if (full_path[i] == L'\\' && extended.back() == L'\\') continue;
    extended += full_path[i];
  }
  return extended;
}

}  // namespace

std::string FullPath(std::string_view path) {
  const std::wstring full = path.empty() ? std::wstring() : FullPathOf(Wide(path));
  return full.empty() ? std::string(path) : Utf8(full);
}

std::wstring LongPath(std::string_view path) {
  const std::wstring wide = Wide(path);
  if (wide.empty() || wide.rfind(kExtended, 0) == 0) return wide;
  const std::wstring full = FullPathOf(wide);
  return full.empty() ? wide : ExtendedForm(full);
}

std::string ExtendedPath(std::string_view path) { return Utf8(LongPath(path)); }

std::string ShownPath(const std::string& path) {
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return path;
  return path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);
}

bool SamePath(std::string a, std::string b) {
  for (std::string* path : {&a, &b}) {
    while (path->size() > 3 && path->back() == '\\') path->pop_back();
  }
  const std::wstring wa = Wide(a), wb = Wide(b);
  return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()), TRUE) ==
         CSTR_EQUAL;
}
