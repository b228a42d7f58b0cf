// One move-only owner for every kind of Win32 handle and COM pointer, closed by its traits' function.
#ifndef QUELMARO_PLATFORM_HANDLE_H
#define QUELMARO_PLATFORM_HANDLE_H

#include <windows.h>
#include <objbase.h>

#include <utility>

template <typename Traits>
class UniqueAny {
 public:
  using Type = typename Traits::Type;

  UniqueAny() = default;
  explicit UniqueAny(Type value) : value_(value) {}
  UniqueAny(UniqueAny&& other) noexcept : value_(std::exchange(other.value_, Traits::Invalid())) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.value_, Traits::Invalid()));
    return *this;
  }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;
  ~UniqueAny() { Reset(); }

  Type Get() const { return value_; }
  // For a COM pointer's methods.
  Type operator->() const { return value_; }
  Type* Put() {
    Reset();
    return &value_;
  }
  explicit operator bool() const { return value_ != Traits::Invalid(); }
  // Lets go of the handle unclosed, for another owner.
  Type Release() { return std::exchange(value_, Traits::Invalid()); }
  void Reset(Type value = Traits::Invalid()) {
    if (value_ != Traits::Invalid()) Traits::Close(value_);
    value_ = value;
  }

 private:
  Type value_ = Traits::Invalid();
};

namespace handle_traits {
// A handle type whose empty value is null, closed by `close`.
template <typename Handle, auto close>
struct NullIsEmpty {
  using Type = Handle;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { close(handle); }
};
// A kernel handle whose empty value is INVALID_HANDLE_VALUE, closed by `close`.
template <auto close>
struct InvalidIsEmpty {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { close(handle); }
};
// A COM interface pointer, released once.
template <typename Interface>
struct ComInterface {
  using Type = Interface*;
  static Interface* Invalid() { return nullptr; }
  static void Close(Interface* pointer) { pointer->Release(); }
};
}  // namespace handle_traits

using UniqueHkey = UniqueAny<handle_traits::NullIsEmpty<HKEY, RegCloseKey>>;
using UniqueFind = UniqueAny<handle_traits::InvalidIsEmpty<FindClose>>;
using UniqueFile = UniqueAny<handle_traits::InvalidIsEmpty<CloseHandle>>;
// A kernel handle whose empty value is null: a token, a file mapping, a process.
using UniqueHandle = UniqueAny<handle_traits::NullIsEmpty<HANDLE, CloseHandle>>;
using UniqueFont = UniqueAny<handle_traits::NullIsEmpty<HFONT, DeleteObject>>;
using UniqueIcon = UniqueAny<handle_traits::NullIsEmpty<HICON, DestroyIcon>>;
// Memory the system allocated for the caller: a FormatMessage text, a security descriptor, a
// shell path.
using UniqueLocal = UniqueAny<handle_traits::NullIsEmpty<HLOCAL, LocalFree>>;
using UniqueCoTaskMem = UniqueAny<handle_traits::NullIsEmpty<void*, CoTaskMemFree>>;
template <typename Interface>
using UniqueCom = UniqueAny<handle_traits::ComInterface<Interface>>;

// A window's device context (the screen's for none), released to its window once.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

#endif
