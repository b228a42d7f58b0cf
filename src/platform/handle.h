// One move-only owner for every kind of Win32 handle, closed by its traits' function.
#ifndef QUELMARO_PLATFORM_HANDLE_H
#define QUELMARO_PLATFORM_HANDLE_H

#include <windows.h>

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
  Type* Put() {
    Reset();
    return &value_;
  }
  explicit operator bool() const { return value_ != Traits::Invalid(); }
  void Reset(Type value = Traits::Invalid()) {
    if (value_ != Traits::Invalid()) Traits::Close(value_);
    value_ = value;
  }

 private:
  Type value_ = Traits::Invalid();
};

namespace handle_traits {
struct Key {
  using Type = HKEY;
  static HKEY Invalid() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
struct Find {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE find) { FindClose(find); }
};
struct File {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE file) { CloseHandle(file); }
};
struct Font {
  using Type = HFONT;
  static HFONT Invalid() { return nullptr; }
  static void Close(HFONT font) { DeleteObject(font); }
};
struct Icon {
  using Type = HICON;
  static HICON Invalid() { return nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};
}  // namespace handle_traits

using UniqueHkey = UniqueAny<handle_traits::Key>;
using UniqueFind = UniqueAny<handle_traits::Find>;
using UniqueFile = UniqueAny<handle_traits::File>;
using UniqueFont = UniqueAny<handle_traits::Font>;
using UniqueIcon = UniqueAny<handle_traits::Icon>;

#endif
