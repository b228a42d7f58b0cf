// The user's regional settings that the page is written with.
#ifndef QUELMARO_PLATFORM_LOCALE_H
#define QUELMARO_PLATFORM_LOCALE_H

#include <string>

std::string TodayShortDate();
unsigned AnsiCodePageNumber();

#endif
