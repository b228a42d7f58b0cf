// The user's own folders, as the shell knows them.
#ifndef QUELMARO_PLATFORM_DOCUMENTS_H
#define QUELMARO_PLATFORM_DOCUMENTS_H

#include <string>

// The user's Documents folder (wherever it was moved or redirected); empty when the system can't
// say.
std::string DocumentsFolder();

#endif
