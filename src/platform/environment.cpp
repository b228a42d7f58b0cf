// Environment variables.
#include "platform/environment.h"

#include <windows.h>

#include "platform/buffer.h"
#include "platform/text.h"

// Both functions pass wide text to a Windows call through GrowToFit and convert the result back
// with Utf8.
std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wide = Wide(name);
  SetLastError(ERROR_SUCCESS);
  const std::wstring value = GrowToFit<wchar_t>(MAX_PATH, [&](wchar_t* buffer, DWORD size) {
    return GetEnvironmentVariableW(wide.c_str(), buffer, size);
  });
  // A variable set to an empty value also yields length 0, so only the error code, cleared before
  // the call, tells it from one not set.
  if (value.empty() && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return Utf8(value);
}

std::string ExpandEnvironment(const std::string& text) {
  const std::wstring wide = Wide(text);
  const std::wstring out = GrowToFit<wchar_t>(wide.size() + 1, [&](wchar_t* buffer, DWORD size) -> DWORD {
    const DWORD needed = ExpandEnvironmentStringsW(wide.c_str(), buffer, size);
    // For "abc" the call returns 4: with room for 4 this gives the length 3, with less it passes
    // on 4 as the size needed.
    return needed != 0 && needed <= size ? needed - 1 : needed;  // it counts the terminator
  });
  return out.empty() ? text : Utf8(out);
}
