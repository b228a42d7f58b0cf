// GoogleTest's watcher of the main thread runs before any test (support/vigia.cpp), so that no
// thread is starting as a test program ends: under wine32 that could end it with SIGSEGV.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

int ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// A trace as a test's last step, as Perfiles.NoProfileCanStopTheRun ends: without the watcher
// started beforehand, this is where GoogleTest starts it, moments before the process ends.
TEST(HiloDeGoogleTest, ATestsLastTraceStartsNoThread) {
  const int before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  SCOPED_TRACE("the test's last step");
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
