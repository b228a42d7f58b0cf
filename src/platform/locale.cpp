// Regional settings.
#include "platform/locale.h"

#include <windows.h>

std::string TodayShortDate() {
  char text[128];
  const int length = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

unsigned AnsiCodePage() { return GetACP(); }
