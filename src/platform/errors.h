// The failures the platform layer reports; each carries the text the user may be shown.
#ifndef QUELMARO_PLATFORM_ERRORS_H
#define QUELMARO_PLATFORM_ERRORS_H

#include <stdexcept>
#include <string>

class ERegistryException : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The named file can't be created or replaced.
class EFCreateError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EWriteError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

#endif
