// The Win32 calls that fill a buffer and, when it is too small, answer the size they need.
#ifndef QUELMARO_PLATFORM_BUFFER_H
#define QUELMARO_PLATFORM_BUFFER_H

#include <windows.h>

#include <algorithm>
#include <string>

// Calls `fill(buffer, size)` with a buffer of `first` units, then of whatever it answers it needs,
// until the result fits: `fill` returns the units written (no terminator), or the units needed
// (terminator included) when `size` was too small, or 0 on failure. Empty on failure.
template <typename Unit, typename Fill>
std::basic_string<Unit> GrowToFit(std::size_t first, Fill fill) {
  for (std::size_t room = first;;) {
    std::basic_string<Unit> buffer(room, Unit{});
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(room));
    if (length == 0) return {};
    if (length < room) {
      buffer.resize(length);
      return buffer;
    }
    room = std::max<std::size_t>(length, room * 2);
  }
}

#endif
