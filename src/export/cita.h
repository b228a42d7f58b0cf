// How a report quotes a value it takes from a user's registry.
#ifndef QUELMARO_EXPORT_CITA_H
#define QUELMARO_EXPORT_CITA_H

#include <cstddef>
#include <string>
#include <string_view>

// The most characters a quoted value takes, as many as a path's usual limit.
inline constexpr std::size_t kCitaMaxima = 260;

// `valor` as the report shows it: a line break or another control character shown by its code
// ("<U+000A>"), never written, since the report and the console keep a line for each profile;
// past kCitaMaxima characters shown, cut there with "…" and its whole length, since a value is
// the user's to make as long as he likes.
std::string Citado(std::string_view valor);

#endif
