// The standard streams of a window program, for a run from a console or a script.
#ifndef QUELMARO_PLATFORM_CONSOLE_H
#define QUELMARO_PLATFORM_CONSOLE_H

#include <string>

enum class StandardStream { Output, Error };

// Writes `text` and a line end: as UTF-16 to a console (the parent's, attached when the program
// was given none), as UTF-8 to a file or pipe, and nowhere when there is neither.
void WriteLine(StandardStream stream, const std::string& text);

// Whether WriteLine reaches anything: false for a program started from Explorer, a shortcut or
// the Run box.
bool CanWrite(StandardStream stream);

#endif
