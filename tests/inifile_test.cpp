// Our INI reader returns what the system's GetPrivateProfileStringW returns, for every file of the
// fuzzing corpus (tricky files by hand, and whatever the fuzzer added) and every crash input.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "platform/inifile.h"
#include "platform/patience.h"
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

bool OddLengthUtf16(const std::string& bytes) {
  return bytes.size() % 2 == 1 && (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0);
}

// Files on which the system's answer can't or shouldn't be matched, and why.
const struct {
  bool (*applies)(const std::string& bytes);
  const char* why;
} kDifferences[] = {
    // Found by the fuzzer: Wine reads one byte past the end of the file for the last unit, so
    // when the value runs to the end its last character changes from run to run. We leave the
    // half unit out.
    {OddLengthUtf16, "a UTF-16 file of odd length: Wine's answer depends on memory past the file's end"},
};

TEST(IniReader, AgreesWithTheSystemOnEveryCorpusFile) {
  const std::pair<const char*, const char*> queries[] = {
      {"InternetShortcut", "URL"}, {" InternetShortcut ", " URL "}, {"InternetShortcut", "A"},
      {"Missing", "URL"},          {"InternetShortcut.W", "URL"},
  };
  std::size_t compared = 0;
  for (const std::string& folder : {SourceFolder(QUELMARO_FUZZ_CORPUS), SourceFolder(QUELMARO_FUZZ_CRASHES)}) {
    for (const std::string& name : FilesIn(folder)) {
      const std::string file = folder + "\\" + name;
      const std::string bytes = ReadWholeFile(file);
      if (std::any_of(std::begin(kDifferences), std::end(kDifferences), [&](const auto& d) { return d.applies(bytes); })) {
        continue;
      }
      for (const auto& [section, key] : queries) {
        EXPECT_EQ(IniFile(file).Value(Utf16Of(section), Utf16Of(key)).value_or("no path"), SystemRead(file, section, key))
            << name << " [" << section << "] " << key;
      }
      ++compared;
    }
  }
  EXPECT_GE(compared, 40u) << "the corpus was not found";
}

TEST(IniReader, MissingFileIsToldFromOneThatCannotBeRead) {
  const IniFile missing(NewTestFolder() + "\\missing.url");
  EXPECT_FALSE(missing.Read());
  EXPECT_TRUE(missing.Gone());
  EXPECT_FALSE(missing.Value(u"InternetShortcut", u"URL").has_value());
  const std::string locked = NewTestFolder() + "\\locked.url";
  PutFile(locked, Shortcut("http://locked/"));
  SetUnixMode(locked, "000");
  const IniFile unreadable(locked);
  EXPECT_FALSE(unreadable.Read());
  EXPECT_FALSE(unreadable.Gone());
  SetUnixMode(locked, "644");
}

// A file another program holds is tried again within what the walk's budget has left; once that
// is spent, every further one is tried once, and each is told as held.
TEST(IniReader, HeldFilesShareOneBudgetOfPatience) {
  HoldBudget budget(200);
  int tries = 0;
  const auto held = [&] {
    ++tries;
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
  };
  EXPECT_EQ(budget.WithPatience(500, held, SharingViolation), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_GT(tries, 1);
  EXPECT_EQ(budget.Left(), 0u);
  for (int i = 0; i < 3; ++i) {
    tries = 0;
    EXPECT_EQ(budget.WithPatience(500, held, SharingViolation), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(tries, 1) << "past the budget, one try";
  }
  // A real file, held with no sharing: read within a budget of its own, told as held past it.
  const std::string file = NewTestFolder() + "\\held.url";
  PutFile(file, Shortcut("http://held/"));
  HoldBudget none(0);
  {
    const HANDLE holder = CreateFileW(Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const IniFile read(file, std::nullopt, &none);
    EXPECT_FALSE(read.Read());
    EXPECT_TRUE(read.Held());
    EXPECT_FALSE(read.Gone());
    CloseHandle(holder);
  }
  const IniFile free(file, std::nullopt, &none);
  EXPECT_TRUE(free.Read());
  EXPECT_FALSE(free.Held());
  EXPECT_EQ(free.Value(u"InternetShortcut", u"URL").value_or(""), "http://held/");
}

}  // namespace
