// What the test support runs on the Linux side (chmod, ln, mount) leaves the test's own handles
// alone. Wine starts a Unix program as no Windows process and fills the process information it
// returns, thread handle and both ids, from stale stack memory: whatever handle of ours had last
// passed through that memory. Closing those would close one of ours, in time the cached
// HKEY_CURRENT_USER of a whole test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"

namespace {

// Leaves `value` in the stack below the caller's frame, where the next calls' locals will be.
__attribute__((noinline)) void FillStackWith(HANDLE value) {
  volatile HANDLE slots[16384];
  for (volatile HANDLE& slot : slots) slot = value;
}

TEST(UnixProgram, ItsStartClosesNoHandleOfTheTest) {
  const std::string file = NewTestFolder() + "\\modo.txt";
  PutFile(file, "x");
  for (const char* mode : {"600", "644", "600"}) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    FillStackWith(event);
    SetUnixMode(file, mode);
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(event, &flags)) << "chmod " << mode << " closed the test's handle " << event;
    CloseHandle(event);
  }
}

}  // namespace
