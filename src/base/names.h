// How Windows compares the names of files and of registry keys: code unit by code unit, each
// without regard to case. The system's own comparison answers it (CompareNames, in
// platform/text.h); the portable readers are handed it.
#ifndef QUELMARO_BASE_NAMES_H
#define QUELMARO_BASE_NAMES_H

#include <string_view>

// Below zero, zero or above it, as `a` sorts before `b`, is the same name, or sorts after it.
using CompareNamesFn = int (*)(std::u16string_view a, std::u16string_view b);

#endif
