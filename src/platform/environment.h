// This process's environment variables.
#ifndef QUELMARO_PLATFORM_ENVIRONMENT_H
#define QUELMARO_PLATFORM_ENVIRONMENT_H

#include <optional>
#include <string>

// The variable's value; nothing where it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// `text` with every %NAME% of a variable that is set replaced by its value; the others stay.
std::string ExpandEnvironment(const std::string& text);

#endif
