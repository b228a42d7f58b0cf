// Our INI reader returns what the system's GetPrivateProfileStringW returns, for tricky files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/inifile.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

std::string SystemRead(const std::string& file, const char* section, const char* key) {
  std::wstring value(1 << 20, L'\0');
  const DWORD length = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"no path", value.data(),
                                                static_cast<DWORD>(value.size()), Wide(file).c_str());
  value.resize(length);
  return Utf8(value);
}

std::string Utf16(const std::string& ascii, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    const unsigned char u = static_cast<unsigned char>(c);  // code page 1252 below 0x80 and Latin-1 above
    bytes += big_endian ? std::string{'\0', static_cast<char>(u)} : std::string{static_cast<char>(u), '\0'};
  }
  return bytes;
}

TEST(IniReader, AgreesWithTheSystemOnTrickyFiles) {
  const std::string sc = "[InternetShortcut]";
  const std::vector<std::pair<const char*, std::string>> files = {
      {"plain", sc + "\r\nURL=http://a/\r\n"},
      {"spaces around =", sc + "\r\n   URL   =   http://spaced/ value   \r\n"},
      {"tabs and end-of-file marks", sc + "\r\n\tURL\t=\thttp://tab/\t\x1A\r\n"},
      {"no-break spaces", sc + "\r\nURL=\xA0http://nbsp/\xA0\r\n"},
      {"double quotes", sc + "\r\nURL=\"http://q/\"\r\n"},
      {"single quotes", sc + "\r\nURL='http://s/'\r\n"},
      {"inner quotes", sc + "\r\nURL=a \"b\" c\r\n"},
      {"one quote", sc + "\r\nURL=\"\r\n"},
      {"empty quotes", sc + "\r\nURL=\"\"\r\n"},
      {"unbalanced quotes", sc + "\r\nURL=\"http://open/'\r\n"},
      {"case of names", "[internetSHORTCUT]\r\nurl=http://lower/\r\n"},
      {"duplicate sections", sc + "\r\nA=1\r\n" + sc + "\r\nURL=http://second-section/\r\n"},
      {"duplicate sections, key in first", sc + "\r\nURL=http://first/\r\n" + sc + "\r\nURL=http://second/\r\n"},
      {"duplicate keys", sc + "\r\nURL=http://first/\r\nURL=http://second/\r\n"},
      {"name without value first", sc + "\r\nURL\r\nURL=http://after/\r\n"},
      {"no newline at end", sc + "\r\nURL=http://end/"},
      {"CR-only lines", sc + "\rA=1\rURL=http://cr/\rB=2"},
      {"LF-only lines", sc + "\nA=1\nURL=http://lf/\n"},
      {"blank lines", "\r\n\r\n  \r\n" + sc + "\r\n\r\nURL=http://blank/\r\n\r\n"},
      {"comment after value", sc + "\r\nURL=http://c/ ;not a comment\r\n"},
      {"comment lines", ";" + sc + "\r\n;URL=http://no/\r\n" + sc + "\r\nURL=http://yes/\r\n"},
      {"keys before any section", "URL=http://orphan/\r\n" + sc + "\r\nA=1\r\n"},
      {"spaced section name", "[ InternetShortcut ]\r\nURL=http://spaced-section/\r\n"},
      {"text after section", sc + " trailing\r\nURL=http://after-bracket/\r\n"},
      {"bracket in section", "[Internet]Shortcut]\r\nURL=http://bracket/\r\n"},
      {"no closing bracket", "[InternetShortcut\r\nURL=http://unclosed/\r\n"},
      {"empty value", sc + "\r\nURL=\r\n"},
      {"equals in value", sc + "\r\nURL=http://x/?a=1&b==2\r\n"},
      {"code page 1252 bytes", sc + "\r\nURL=http://m\xFAsica.example/\xE1\x80\x9F\r\n"},
      {"zero in value", sc + std::string("\r\nURL=http://ze\0ro/\r\n", 22)},
      {"zero in name", sc + std::string("\r\nUR\0L=http://zero-name/\r\n", 25)},
      {"binary garbage", std::string("\x00\xFF\xFE[\x01\x02=\x03\r\n\x80\x81", 13)},
      {"empty file", ""},
      {"UTF-16 LE", Utf16(sc + "\r\nURL=http://utf16/\xE1\r\n", false)},
      {"UTF-16 BE", Utf16(sc + "\r\nURL=http://utf16be/\r\n", true)},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + sc + "\r\nURL=http://utf8/\xC3\xA1\r\n"},
      {"long value", sc + "\r\nURL=http://long/" + std::string(10000, 'q') + "\r\n"},
      {"very long line", sc + "\r\nX=" + std::string(300000, 'x') + "\r\nURL=http://after-long/\r\n"},
  };
  const std::pair<const char*, const char*> queries[] = {
      {"InternetShortcut", "URL"}, {" InternetShortcut ", " URL "}, {"InternetShortcut", "A"}, {"Missing", "URL"},
  };
  const std::string folder = NewTestFolder();
  int n = 0;
  for (const auto& [name, contents] : files) {
    const std::string file = folder + "\\" + std::to_string(n++) + ".url";
    PutFile(file, contents);
    for (const auto& [section, key] : queries) {
      EXPECT_EQ(ReadIniString(file, section, key, "no path"), SystemRead(file, section, key))
          << name << " [" << section << "] " << key;
    }
  }
  EXPECT_EQ(ReadIniString(folder + "\\missing.url", "InternetShortcut", "URL", "no path"), "no path");
}

}  // namespace
