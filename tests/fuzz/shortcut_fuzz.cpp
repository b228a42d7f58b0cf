// Fuzz target: the bytes of a shortcut file through the reader's parsing, then the values it finds
// through the order and the page writer, as names, folder paths and targets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/entrada.h"
#include "support/comparar_url.h"
#include "export/pagina.h"
#include "base/utf8.h"
#include "platform/iniparse.h"
#include "support/cp1252.h"

namespace {

// The reader's decoding with portable stand-ins: a byte-order mark names UTF-8 or UTF-16 (either
// order), anything else is code page 1252.
std::u16string Decode(const std::uint8_t* b, std::size_t n) {
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    return Utf16Of(std::string_view(reinterpret_cast<const char*>(b) + 3, n - 3));
  }
  if (auto utf16 = DecodeUtf16File(std::string_view(reinterpret_cast<const char*>(b), n))) return *utf16;
  std::u16string text;
  for (std::size_t i = 0; i < n; ++i) text += b[i] >= 0x80 && b[i] < 0xA0 ? kAltos1252[b[i] - 0x80] : char16_t{b[i]};
  return text;
}

bool SameNameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

int Level(const std::string& folder) {
  int level = 1;
  for (const char c : folder) level += c == '\\';
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = Decode(data, size);
  const PaginaCodigos1252 code_page;
  std::vector<TUrlRec> entries;
  for (const char16_t* section : {u"InternetShortcut.W", u"InternetShortcut", u"DEFAULT"}) {
    const std::optional<std::u16string> value = FindIniValue(text, section, u"URL", SameNameIgnoringAsciiCase);
    const std::string found = value ? Utf8Of(*value) : std::string("no path");
    entries.push_back({"", found + ".", found, 1});
    if (!found.empty()) {
      entries.push_back({found, "", "", Level(found)});
      entries.push_back({found, "x.", found, Level(found) + 1});
    }
  }

  // Each comparison works its keys out anew: on short values only, to keep the runs fast.
  if (size < 4096) {
    for (const TUrlRec& a : entries) {
      Check(CompararUrl(a, a, code_page) == 0);
      for (const TUrlRec& b : entries) Check(CompararUrl(a, b, code_page) == -CompararUrl(b, a, code_page));
    }
  }
  const TListaUrl lista(std::move(entries), code_page);
  const std::vector<TUrlRec>& ordenadas = lista.Entradas();
  for (std::size_t i = 1; i < ordenadas.size(); ++i) Check(CompararUrl(ordenadas[i - 1], ordenadas[i], code_page) <= 0);
  const std::string page = EscribirPagina(lista, {"1/2/2026", "windows-1252", "http://q.example"});
  Check(page.size() > 0);
  return 0;
}
