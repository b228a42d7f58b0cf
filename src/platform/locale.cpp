// Regional settings.
#include "platform/locale.h"

#include <windows.h>

#include "platform/text.h"

std::string TodayShortDate() {
  wchar_t text[128];
  const int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 128);
  if (length > 0) return Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
  // The user's format can't be had: month, day and two-digit year, as "m/d/yy" writes them.
  SYSTEMTIME now;
  GetLocalTime(&now);
  wsprintfW(text, L"%u/%u/%02u", now.wMonth, now.wDay, now.wYear % 100);
  return Utf8(text);
}

unsigned AnsiCodePageNumber() { return GetACP(); }
