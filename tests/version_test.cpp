// The program file's version resource, read back as Windows shows it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

TEST(VersionResource, NamesTheProgramItsMakerAndVersion) {
  std::string exe = QUELMARO_EXE;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : exe) c = c == '/' ? '\\' : c;
  exe = "Z:" + exe;

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << exe;
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD{0x00010000});
  EXPECT_EQ(fixed->dwFileVersionLS, DWORD{0x0001001A});
  EXPECT_EQ(fixed->dwProductVersionMS, DWORD{0x00010000});
  EXPECT_EQ(fixed->dwProductVersionLS, DWORD{0x0001001A});

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation[0], 0x0C0A);
  EXPECT_EQ(translation[1], 1252);

  const std::pair<const char*, const char*> strings[] = {
      {"CompanyName", "Brenvald"},   {"ProductName", "Quelmaro"},     {"InternalName", "Quelmaro"},
      {"FileVersion", "1.0.1.26"},   {"ProductVersion", "1.0.1.26"},
  };
  for (const auto& [name, value] : strings) {
    char* text = nullptr;
    const std::string query = std::string("\\StringFileInfo\\0C0A04E4\\") + name;
    ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
    EXPECT_STREQ(text, value);
  }
}

}  // namespace
