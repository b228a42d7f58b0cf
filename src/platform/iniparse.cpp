// INI text parsing.
#include "platform/iniparse.h"

namespace {

// Only ASCII white space and the end-of-file mark; a no-break space is part of the text.
bool IsSpace(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

std::u16string_view Trimmed(std::u16string_view name) {
  while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
  return name;
}

// A stored name ends at its first zero, like a C string.
std::u16string_view UpToZero(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// A value wrapped in matching quotes comes back without them.
std::u16string_view Unquoted(std::u16string_view value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::optional<std::u16string> DecodeUtf16File(std::string_view bytes) {
  const auto byte = [&](std::size_t i) -> char16_t { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() < 2 || !((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    return std::nullopt;
  }
  const bool big_endian = byte(0) == 0xFE;
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(big_endian ? (byte(i) << 8 | byte(i + 1)) : (byte(i + 1) << 8 | byte(i)));
  }
  return text;
}

std::optional<std::u16string> FindIniValue(std::u16string_view text, std::u16string_view section,
                                           std::u16string_view key, SameNameFunction same_name) {
  section = Trimmed(section);
  key = Trimmed(key);
  const auto is = [&](std::u16string_view stored, std::u16string_view wanted) {
    stored = UpToZero(stored);
    return stored.size() == wanted.size() && same_name(stored, wanted);
  };
  bool in_section = false, seen_section = false;
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t start = p;
    while (p < text.size() && text[p] != u'\n' && text[p] != u'\r') ++p;
    while (p < text.size() && (text[p] == u'\n' || text[p] == u'\r')) ++p;
    std::u16string_view line = Trimmed(text.substr(start, p - start));
    if (line.empty()) continue;

    if (line.front() == u'[') {
      const std::size_t close = line.rfind(u']');
      if (close != 0 && close != std::u16string_view::npos) {
        // Only the first section of that name is looked in, as the profile functions do.
        if (in_section) return std::nullopt;
        in_section = !seen_section && is(Trimmed(line.substr(1, close - 1)), section);
        seen_section = seen_section || in_section;
        continue;
      }
    }
    if (!in_section) continue;

    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
      if (is(line, key)) return std::nullopt;  // a name without a value
      continue;
    }
    if (!is(Trimmed(line.substr(0, equals)), key)) continue;
    return std::u16string(Unquoted(UpToZero(Trimmed(line.substr(equals + 1)))));
  }
  return std::nullopt;
}
