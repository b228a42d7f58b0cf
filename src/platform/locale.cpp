// Regional settings.
#include "platform/locale.h"

#include <windows.h>

std::string TodayShortDate() {
  char text[128];
  const int length = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, sizeof text);
  if (length > 0) return std::string(text, static_cast<std::size_t>(length - 1));
  // The user's format can't be had: month, day and two-digit year, as "m/d/yy" writes them.
  SYSTEMTIME now;
  GetLocalTime(&now);
  wsprintfA(text, "%u/%u/%02u", now.wMonth, now.wDay, now.wYear % 100);
  return text;
}

unsigned AnsiCodePage() { return GetACP(); }
