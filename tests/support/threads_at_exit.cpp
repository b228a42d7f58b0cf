// Wine 8's own fault, shown without any of our code: threads started (suspended, then resumed, as
// GoogleTest starts its watcher) moments before the process ends. Under wine32, now and then, the
// end kills one still starting and the whole Wine process dies with SIGSEGV (its signal handler
// meets a %gs not yet set for that thread). Not run by CTest; scripts/vm32-loop runs it in a loop:
//   scripts/vm32-loop build/windows-x86/tests/threads_at_exit.exe
#include <windows.h>

#include <cstdlib>

namespace {

DWORD WINAPI Watch(LPVOID handle) {
  WaitForSingleObject(static_cast<HANDLE>(handle), INFINITE);
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 8;
  for (int i = 0; i < count; ++i) {
    HANDLE self = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, GetCurrentThreadId());
    DWORD id;
    HANDLE watcher = CreateThread(nullptr, 0, Watch, self, CREATE_SUSPENDED, &id);
    SetThreadPriority(watcher, GetThreadPriority(GetCurrentThread()));
    ResumeThread(watcher);
    CloseHandle(watcher);
  }
  return 0;
}
