// The program file's version resource, read back as Windows shows it, and its icon.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "version.h"

namespace {

// Inspects the built program file through Windows' version and resource calls, without running it.
// One test compares the version numbers, language and strings with the expected ones; the other
// goes through the icon group's directory and looks up each image it lists. Both get the path from
// Program, which turns /a/b.exe into Z:\a\b.exe.
std::string Program() {
  std::string exe = QUELMARO_EXE;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : exe) c = c == '/' ? '\\' : c;
  return "Z:" + exe;
}

TEST(VersionResource, NamesTheProgramItsMakerAndVersion) {
  const std::string exe = Program();

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << exe;
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // VerQueryValueA hands back pointers into data rather than copies, so data must outlive them.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first: version 2.1 gives 0x00020001.
  const DWORD high = MAKELONG(QUELMARO_VERSION_MINOR, QUELMARO_VERSION_MAJOR);
  const DWORD low = MAKELONG(QUELMARO_VERSION_BUILD, QUELMARO_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation[0], 0x0C0A);
  EXPECT_EQ(translation[1], 1252);

  const std::pair<const char*, const char*> strings[] = {
      {"CompanyName", "Brenvald"},   {"ProductName", "Quelmaro"},     {"InternalName", "Quelmaro"},
      {"FileVersion", QUELMARO_VERSION_TEXT},   {"ProductVersion", QUELMARO_VERSION_TEXT},
  };
  for (const auto& [name, value] : strings) {
    char* text = nullptr;
    // The block is named by the translation pair in hexadecimal: 0C0A, then 04E4, which is 1252.
    const std::string query = std::string("\\StringFileInfo\\0C0A04E4\\") + name;
    ASSERT_TRUE(VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
    EXPECT_STREQ(text, value);
  }
}

// Explorer, the taskbar and the Start menu ask for these from 100 % to 400 %; the largest is
// stored as PNG, as Windows Vista and later read it.
TEST(ProgramIcon, HoldsEverySizeTheShellAsksFor) {
  // Mapped as data, the file's resources can be read while none of its code runs.
  HMODULE program = LoadLibraryExA(Program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  HRSRC group = FindResourceA(program, "MAINICON", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
  const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  std::vector<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    // A 6-byte header, with the count at offset 4, precedes entries of 14 bytes, so the third
    // starts at 34.
    const BYTE* entry = directory + 6 + 14 * i;  // width, height, colours, reserved, planes, bits, bytes, id
    // The width is a single byte, which can't hold 256; the format writes 0 for it.
    const int size = entry[0] == 0 ? 256 : entry[0];
    sizes.push_back(size);
    EXPECT_EQ(entry[1], entry[0]);
    EXPECT_EQ(*reinterpret_cast<const WORD*>(entry + 6), 32) << size;
    HRSRC image = FindResourceA(program, MAKEINTRESOURCEA(*reinterpret_cast<const WORD*>(entry + 12)), MAKEINTRESOURCEA(3));
    ASSERT_NE(image, nullptr) << size;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, image)));
    // Checks both ways: the 256 image must be PNG and the smaller ones must not be.
    EXPECT_EQ(std::string(bytes, 4) == "\x89PNG", size == 256) << size;
  }
  // Compares order as well as content, so a repeated, extra or misplaced size fails.
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  FreeLibrary(program);
}

}  // namespace
