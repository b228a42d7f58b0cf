// Base64, as a data: URL carries an image.
#ifndef QUELMARO_BASE_BASE64_H
#define QUELMARO_BASE_BASE64_H

#include <string>
#include <string_view>

std::string Base64(std::string_view bytes);

#endif
