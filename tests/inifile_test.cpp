// Our INI reader returns what the system's GetPrivateProfileStringW returns, for every file of the
// fuzzing corpus (tricky files by hand, and whatever the fuzzer added) and every crash input.
#include <gtest/gtest.h>

#include <map>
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

// A folder of the source tree, through Wine's Z: drive.
std::string SourceFolder(std::string unix_path) {
  for (char& c : unix_path) c = c == '/' ? '\\' : c;
  return "Z:" + unix_path;
}

// Where the system's answer can't or shouldn't be matched, and why. Empty so far: every file
// agrees.
const std::map<std::string, std::string> kDifferences = {};

TEST(IniReader, AgreesWithTheSystemOnEveryCorpusFile) {
  const std::pair<const char*, const char*> queries[] = {
      {"InternetShortcut", "URL"}, {" InternetShortcut ", " URL "}, {"InternetShortcut", "A"},
      {"Missing", "URL"},          {"InternetShortcut.W", "URL"},
  };
  std::size_t compared = 0;
  for (const std::string& folder : {SourceFolder(QUELMARO_FUZZ_CORPUS), SourceFolder(QUELMARO_FUZZ_CRASHES)}) {
    for (const std::string& name : FilesIn(folder)) {
      if (kDifferences.count(name) != 0) continue;
      const std::string file = folder + "\\" + name;
      for (const auto& [section, key] : queries) {
        EXPECT_EQ(ReadIniString(file, section, key, "no path"), SystemRead(file, section, key))
            << name << " [" << section << "] " << key;
      }
      ++compared;
    }
  }
  EXPECT_GE(compared, 40u) << "the corpus was not found";
}

TEST(IniReader, MissingFileGivesTheFallback) {
  EXPECT_EQ(ReadIniString(NewTestFolder() + "\\missing.url", "InternetShortcut", "URL", "no path"), "no path");
}

}  // namespace
