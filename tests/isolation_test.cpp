// Two runs of this test side by side, each in the prefix the test wrapper gives it: the drive, the
// network share and the machine-wide registry value that each sets are seen by it alone, however
// often the other changes its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/folder.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

std::string Variable(const char* name) {
  char value[64] = "";
  GetEnvironmentVariableA(name, value, sizeof value);
  return value;
}

// The meeting place of the two runs, outside both prefixes: each says there that it has started
// and waits a while for the other, so that their loops overlap.
std::string Meeting(const std::string& who) {
  std::string folder = QUELMARO_ENCUENTRO;
  for (char& c : folder) c = c == '/' ? '\\' : c;
  return "Z:" + folder + "\\" + who;
}

std::string MachineValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\QuelmaroTests", 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  wchar_t data[64] = L"";
  DWORD size = sizeof data - sizeof(wchar_t);
  const LSTATUS status = RegQueryValueExW(key, L"Dueño", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? Utf8(data) : "<no value>";
}

void SetMachineValue(const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\QuelmaroTests", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const std::wstring wide = Wide(value);
  EXPECT_EQ(RegSetValueExW(key, L"Dueño", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                           static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

TEST(Isolation, DriveShareAndMachineValueAreEachTestsOwn) {
  const std::string me = Variable("QUELMARO_PAREJA");
  ASSERT_TRUE(me == "A" || me == "B") << "QUELMARO_PAREJA names which of the two runs this is";
  const std::string other = me == "A" ? "B" : "A";
  DeleteFileW(Wide(Meeting(me)).c_str());
  PutFile(Meeting(me), "");
  for (int i = 0; i < 300 && !Exists(Meeting(other)); ++i) Sleep(100);
  if (!Exists(Meeting(other))) std::printf("The other run did not start within half a minute: this one ran alone.\n");

  // Two folders of this run's own, told apart by what they hold; the drive and the share lead
  // to one and then the other, turn by turn.
  std::string folders[2];
  for (std::string& folder : folders) {
    folder = NewTestFolder();
    PutFile(folder + "\\dueño.txt", me + folder);
  }
  for (int turn = 0; turn < 60; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const std::string& mine = folders[turn % 2];
    MapDrive('w', mine);
    MapShare("servidor", "aislamiento$", mine);
    SetMachineValue(me + std::to_string(turn));
    ASSERT_EQ(ReadWholeFile("W:\\dueño.txt"), me + mine);
    ASSERT_EQ(ReadWholeFile("\\\\servidor\\aislamiento$\\dueño.txt"), me + mine);
    ASSERT_EQ(MachineValue(), me + std::to_string(turn));
  }
  DeleteFileW(Wide(Meeting(me)).c_str());
}
