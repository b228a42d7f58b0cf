// INI reader: one read of the file, parsed as the system's profile functions parse it.
#include "platform/inifile.h"

#include <windows.h>

#include <cwchar>

#include "platform/handle.h"
#include "platform/text.h"

namespace {

// Reads until a short read: a shortcut is small, so one read is nearly always all it takes.
bool ReadWhole(const std::string& path, std::string& bytes) {
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return false;
  constexpr std::size_t kChunk = 64 * 1024;
  std::size_t used = 0;
  for (;;) {
    bytes.resize(used + kChunk);
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + used, static_cast<DWORD>(kChunk), &read, nullptr)) return false;
    used += read;
    if (read < kChunk) break;
  }
  bytes.resize(used);
  return true;
}

std::wstring Widen(const char* text, int length, UINT code_page) {
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(code_page, 0, text, length, nullptr, 0)), L'\0');
  MultiByteToWideChar(code_page, 0, text, length, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// The text as the profile functions see it: a byte-order mark names UTF-8 or UTF-16, else ANSI.
std::wstring Decode(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return Widen(bytes.data() + 3, static_cast<int>(n - 3), CP_UTF8);
  if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    const bool big_endian = b[0] == 0xFE;
    std::wstring wide;
    wide.reserve((n - 2) / 2);
    for (std::size_t i = 2; i + 1 < n; i += 2) {
      wide.push_back(static_cast<wchar_t>(big_endian ? (b[i] << 8 | b[i + 1]) : (b[i + 1] << 8 | b[i])));
    }
    return wide;
  }
  return Widen(bytes.data(), static_cast<int>(n), CP_ACP);
}

// Only ASCII white space and the end-of-file mark; a no-break space is part of the text.
bool IsSpace(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

// Names compare without regard to case; the stored name ends at its first zero, like a C string.
bool SameName(const wchar_t* stored, std::size_t stored_length, const std::wstring& wanted) {
  const wchar_t* zero = std::wmemchr(stored, L'\0', stored_length);
  const std::size_t length = zero != nullptr ? static_cast<std::size_t>(zero - stored) : stored_length;
  return length == wanted.size() &&
         CompareStringOrdinal(stored, static_cast<int>(length), wanted.data(), static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

std::wstring Trimmed(std::string_view name) {
  std::wstring wide = Wide(name);
  std::size_t first = 0, last = wide.size();
  while (first < last && IsSpace(wide[first])) ++first;
  while (last > first && IsSpace(wide[last - 1])) --last;
  return wide.substr(first, last - first);
}

// The value of `key` in the first section named `section`, or false when there is none.
bool Find(const std::wstring& text, const std::wstring& section, const std::wstring& key, std::wstring& value) {
  const wchar_t* p = text.data();
  const wchar_t* const end = p + text.size();
  bool in_section = false, seen_section = false;
  while (p < end) {
    const wchar_t* start = p;
    while (p < end && *p != L'\n' && *p != L'\r') ++p;
    while (p < end && (*p == L'\n' || *p == L'\r')) ++p;
    const wchar_t* line_end = p;
    while (start < line_end && IsSpace(*start)) ++start;
    if (start >= line_end) continue;

    if (*start == L'[') {
      const wchar_t* close = line_end;
      while (close > start && *(close - 1) != L']') --close;
      if (close > start) {
        // Only the first section of that name is looked in, as the profile functions do.
        if (in_section) return false;
        const wchar_t* name = start + 1;
        const wchar_t* name_end = close - 1;
        while (name < name_end && IsSpace(*name)) ++name;
        while (name_end > name && IsSpace(name_end[-1])) --name_end;
        in_section = !seen_section && SameName(name, static_cast<std::size_t>(name_end - name), section);
        seen_section = seen_section || in_section;
        continue;
      }
    }
    if (!in_section) continue;

    while (line_end > start && IsSpace(line_end[-1])) --line_end;
    const wchar_t* equals = std::wmemchr(start, L'=', static_cast<std::size_t>(line_end - start));
    if (equals == nullptr) {
      if (SameName(start, static_cast<std::size_t>(line_end - start), key)) return false;  // a name without a value
      continue;
    }
    const wchar_t* name_end = equals;
    while (name_end > start && IsSpace(name_end[-1])) --name_end;
    if (!SameName(start, static_cast<std::size_t>(name_end - start), key)) continue;
    const wchar_t* value_start = equals + 1;
    while (value_start < line_end && IsSpace(*value_start)) ++value_start;
    value.assign(value_start, line_end);
    value.resize(std::wcslen(value.c_str()));
    return true;
  }
  return false;
}

// A value wrapped in matching quotes comes back without them.
std::wstring Unquoted(std::wstring value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile::IniFile(const std::string& path) {
  std::string bytes;
  read_ = ReadWhole(path, bytes);
  if (read_) text_ = Decode(bytes);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  std::wstring value;
  if (!read_ || !Find(text_, Trimmed(section), Trimmed(key), value)) return std::nullopt;
  return Utf8(Unquoted(value));
}

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback) {
  return IniFile(file).Value(section, key).value_or(fallback);
}
