// The usage of the mode for scripts.
#ifndef QUELMARO_UI_USO_H
#define QUELMARO_UI_USO_H

#include <string>

// The usage, after `motivo` (what was wrong) where it is a wrong one: to the console or the script
// that started the program, else in a box, never where no one could see it.
void EscribirUso(const std::string& motivo);

#endif
