// Text conversions.
#include "platform/text.h"

#include <windows.h>

#include <algorithm>

#include "base/utf8.h"

namespace {

constexpr std::uint32_t kLacking = 0xFFFFFFFF;

// The ANSI bytes of `wide`, or false if any character had to be replaced.
bool Encode(UINT code_page, const wchar_t* wide, int length, std::string& out) {
  out.clear();
  if (length == 0) return true;
  const bool utf8 = code_page == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  BOOL* used = utf8 ? nullptr : &used_default;
  const int size = WideCharToMultiByte(code_page, flags, wide, length, nullptr, 0, nullptr, used);
  if (size <= 0 || used_default) return false;
  out.resize(static_cast<std::size_t>(size));
  WideCharToMultiByte(code_page, flags, wide, length, out.data(), size, nullptr, used);
  return !used_default;
}

}  // namespace

std::wstring Wide(std::string_view utf8) { return ToUtf16<wchar_t>(utf8); }

std::string Utf8(std::wstring_view wide) { return FromUtf16(wide); }

bool SameText(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

bool SameText(std::u16string_view a, std::u16string_view b) { return CompareNames(a, b) == 0; }

int CompareNames(std::u16string_view a, std::u16string_view b) {
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()), TRUE) -
         CSTR_EQUAL;
}

AnsiCodePage::AnsiCodePage() : number_(GetACP()) {}

bool AnsiCodePage::Bytes(char32_t c, std::string& bytes) const {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;  // no code page has these
  if (c >= 0x10000) {  // rare enough to ask the system every time
    const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
                             static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    std::string out;
    if (!Encode(number_, pair, 2, out)) return false;
    bytes += out;
    return true;
  }
  const wchar_t unit = static_cast<wchar_t>(c);

  if (known_.empty()) known_.assign(0x10000, 0);
  std::uint32_t& entry = known_[c];
  if (entry == 0) {
    std::string out;
    if (!Encode(number_, &unit, 1, out) || out.empty() || out.size() > 3) {
      entry = kLacking;
    } else {
      entry = static_cast<std::uint32_t>(out.size()) << 24;
      for (std::size_t k = 0; k < out.size(); ++k) entry |= std::uint32_t{static_cast<unsigned char>(out[k])} << (8 * (2 - k));
    }
  }
  if (entry == kLacking) return false;
  const std::size_t count = entry >> 24;
  for (std::size_t k = 0; k < count; ++k) bytes += static_cast<char>(entry >> (8 * (2 - k)));
  return true;
}

std::optional<std::string> ToAnsi(std::string text) {
  // A character at a time, from the code page's own answers, each asked once: ASCII is the same
  // bytes in every ANSI code page, and a page is mostly ASCII and a few accented letters. In place:
  // no ANSI code page takes more bytes for a character than UTF-8 does, so what is written never
  // overtakes what is still to be read; a character that would is taken as one the code page lacks.
  const AnsiCodePage code_page;
  std::string bytes;
  std::size_t out = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      text[out++] = text[at++];
      continue;
    }
    bytes.clear();
    if (!code_page.Bytes(NextCharacter(text, at), bytes) || out + bytes.size() > at) return std::nullopt;
    text.replace(out, bytes.size(), bytes);
    out += bytes.size();
  }
  text.resize(out);
  return text;
}

// One call, not one to measure and one to convert: no code page gives more UTF-16 units than it
// has bytes (a byte is at most one character; UTF-8 and UTF-7 take several for one).
std::wstring WideFrom(std::string_view bytes, unsigned code_page) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');
  const int size = MultiByteToWideChar(code_page, 0, bytes.data(), length, wide.data(), length);
  wide.resize(static_cast<std::size_t>(std::max(size, 0)));
  return wide;
}

std::string FromUtf7(std::string_view utf7) { return Utf8(WideFrom(utf7, CP_UTF7)); }

std::string FromAnsi(std::string_view ansi) { return Utf8(WideFrom(ansi, CP_ACP)); }

std::wstring SortLocale(const std::string& name) {
  const std::wstring wide = Wide(name);
  if (!wide.empty() && IsValidLocaleName(wide.c_str())) return wide;
  wchar_t machine[LOCALE_NAME_MAX_LENGTH] = L"";
  return GetSystemDefaultLocaleName(machine, LOCALE_NAME_MAX_LENGTH) > 0 ? machine : LOCALE_NAME_INVARIANT;
}

std::string SortKey(std::string_view text, const std::wstring& locale) {
  const std::wstring wide = Wide(text);
  if (wide.empty()) return {};
  // Digits as numbers is Windows 7's; where the system refuses it, the plain linguistic order.
  // One call into room on the stack, which nearly always is enough; a sized second where not.
  char room[4096];
  for (const DWORD flags : {DWORD{LCMAP_SORTKEY | SORT_DIGITSASNUMBERS}, DWORD{LCMAP_SORTKEY}}) {
    std::string key;
    int size = LCMapStringEx(locale.c_str(), flags, wide.c_str(), static_cast<int>(wide.size()),
                             reinterpret_cast<LPWSTR>(room), sizeof room, nullptr, nullptr, 0);
    if (size > 0) {
      key.assign(room, static_cast<std::size_t>(size));
    } else if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      size = LCMapStringEx(locale.c_str(), flags, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                           nullptr, 0);
      if (size <= 0) continue;
      key.assign(static_cast<std::size_t>(size), '\0');
      size = LCMapStringEx(locale.c_str(), flags, wide.c_str(), static_cast<int>(wide.size()),
                           reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
      key.resize(static_cast<std::size_t>(std::max(size, 0)));
    }
    if (key.empty()) continue;
    if (key.back() == '\0') key.pop_back();  // the key ends with a zero of its own
    return key;
  }
  return Utf8(wide);
}
