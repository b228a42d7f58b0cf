// The system's texts for its error codes.
#include "platform/errors.h"

#include <windows.h>

#include "platform/handle.h"
#include "platform/text.h"

// Turns Windows error codes into text without a final period, and separately closes a text with
// one.
std::string SystemMessage(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in `text`, hence the cast; on
  // failure `text` stays null and the length 0, giving an empty message.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const UniqueLocal owner(text);
  std::wstring message(text != nullptr ? text : L"", length);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.')) {
    message.pop_back();
  }
  return Utf8(message);
}

std::string WithClosingPeriod(std::string text) {
  // ')' (0x29) sorts before '.' (0x2E) and gets no period, while a letter does; unsigned, bytes
  // from 0x80 up count as after it.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}
