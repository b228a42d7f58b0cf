// The program's version, for the version resource and the window's label alike.
#ifndef QUELMARO_VERSION_H
#define QUELMARO_VERSION_H

#define QUELMARO_VERSION_NUMBERS 1, 0, 1, 26
#define QUELMARO_VERSION_TEXT "1.0.1.26"

#endif
