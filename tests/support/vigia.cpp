// GoogleTest on Windows starts a thread of its own, never waited for, the first time a thread
// touches one of its thread-locals (a SCOPED_TRACE does). Under wine32 a thread still starting as
// the process ends can take the Wine process down with SIGSEGV after the test has passed: the
// main thread's one is started before any test instead, and waited for until it has started.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<long> gAttached{0};

void NTAPI OnThread(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) gAttached.fetch_add(1);
}

class Vigia : public testing::Environment {
 public:
  void SetUp() override {
    // Once: a later round of --gtest_repeat starts no thread.
    static bool started = false;
    if (started) return;
    started = true;
    const long before = gAttached.load();
    { SCOPED_TRACE("GoogleTest's watcher of the main thread"); }
    // A minute at most: a watcher that never starts must not hold every test program.
    for (int waited = 0; gAttached.load() == before && waited < 60000; ++waited) Sleep(1);
  }
};

}  // namespace

// A TLS callback of the program's own: the system calls it on each new thread as it starts, before
// the thread's own function.
extern "C" __attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK quelmaro_vigia_hilo = OnThread;

testing::Environment* const gVigia = testing::AddGlobalTestEnvironment(new Vigia);
