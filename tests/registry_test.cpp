// Where the Favorites folder is, as the current user's registry says.
#include <gtest/gtest.h>

#include <string>

#include "export/recorrido.h"
#include "platform/errors.h"
#include "support/fixture.h"

namespace {

std::string Read() { return LeerRutaFavoritos(); }

TEST(Registry, ReadsTheFavoritesValue) {
  char drive[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("SystemDrive", drive, MAX_PATH), 0u);  // "C:", plain ASCII
  const struct {
    const char* caso;
    DWORD tipo;
    // The bytes stored in the registry value, in UTF-8. The lengths given in the cases count bytes
    // and include the final zero: "Españoles" takes 10 bytes, so that path has 27 and its case
    // says 28.
    std::string datos;
    std::string ruta;
  } casos[] = {
      {"string", REG_SZ, std::string("C:\\Fav\0", 7), "C:\\Fav"},
      {"accents", REG_SZ, std::string("C:\\Mis Favoritos Españoles\0", 28), "C:\\Mis Favoritos Españoles"},
      {"outside the code page", REG_SZ, std::string("C:\\Избранное Ω 日本 😀\0", 37), "C:\\Избранное Ω 日本 😀"},
      {"expandable, outside the code page", REG_EXPAND_SZ, std::string("%SystemDrive%\\Избранное\0", 33),
       std::string(drive) + "\\Избранное"},
      {"expandable", REG_EXPAND_SZ, std::string("%SystemDrive%\\Fav\0", 18), std::string(drive) + "\\Fav"},
      {"no terminator", REG_SZ, "C:\\Fav", "C:\\Fav"},
      {"stops at first zero", REG_SZ, std::string("C:\\A\0C:\\B\0", 10), "C:\\A"},
      {"empty", REG_SZ, "", ""},
      {"dword without data", REG_DWORD, "", ""},
  };
  for (const auto& c : casos) {
    // A new sandbox for each case, so that no value set by an earlier one is there to be read.
    UserRegistrySandbox registry;
    registry.SetFavorites(c.tipo, c.datos);
    EXPECT_EQ(Read(), c.ruta) << c.caso;
  }
}

TEST(Registry, MissingKeyOrValueReadsEmpty) {
  {
    // Nothing is written before this read. The inner block ends this sandbox before the next one
    // is made.
    UserRegistrySandbox registry;
    EXPECT_EQ(Read(), "");
  }
  UserRegistrySandbox registry;
  HKEY key = nullptr;
  // The key is created but no value is put in it, so only the value is missing.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Read(), "");
}

TEST(Registry, OtherTypesWithDataAreRefused) {
  for (const DWORD tipo : {DWORD{REG_DWORD}, DWORD{REG_BINARY}, DWORD{REG_MULTI_SZ}}) {
    UserRegistrySandbox registry;
    // The length is explicit because the second byte is zero: without it the string would end
    // after one byte.
    registry.SetFavorites(tipo, std::string("\x01\x00\x00\x00", 4));
    try {
      Read();
      // Reached only if the read returns. It records the failure and lets the remaining types be
      // tried.
      ADD_FAILURE() << "no exception for type " << tipo;
    } catch (const ERegistryException& e) {
      EXPECT_STREQ(e.what(), "Invalid data type for 'Favorites'");
    }
  }
}

}  // namespace
