// COM on the current thread, as the shell's calls (ShellExecute, the taskbar) require it.
#ifndef QUELMARO_PLATFORM_COM_H
#define QUELMARO_PLATFORM_COM_H

#include <windows.h>
#include <objbase.h>

// Apartment-threaded by default, as a thread with windows must be, and without OLE1's DDE, which
// the shell's own documentation asks of its callers; a worker without windows may ask for the
// multithreaded one. On a thread that has COM already, in either model, it changes nothing.
// Balanced on destruction when it took.
class ComApartment {
 public:
  explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
      : initialised_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

#endif
