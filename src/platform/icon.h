// A favorite's icon, as browsers take it in a bookmark page: a 16 by 16 PNG.
#ifndef QUELMARO_PLATFORM_ICON_H
#define QUELMARO_PLATFORM_ICON_H

#include <optional>
#include <string>
#include <string_view>

// The image in `bytes` (an icon, a PNG, a GIF or a bitmap, by its first bytes, decoded by Windows'
// own decoder for that format), its picture nearest 16 by 16, scaled to 16 by 16 and encoded as
// PNG, its transparency kept. Nothing where the bytes are no such image, whatever other codec the
// machine has.
std::optional<std::string> IconAsPng16(std::string_view bytes);

#endif
