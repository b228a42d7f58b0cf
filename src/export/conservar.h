// What the export keeps of what Internet Explorer showed, with the choice on: IE's order, the
// dates, and each shortcut's icon.
#ifndef QUELMARO_EXPORT_CONSERVAR_H
#define QUELMARO_EXPORT_CONSERVAR_H

#include <cstddef>
#include <optional>
#include <string>

#include "export/ordenie.h"
#include "platform/inifile.h"

// The most of a favicon that is read: a real one is a few hundred bytes to a few kilobytes.
inline constexpr std::size_t kMayorFavicon = 64 * 1024;

// Where a shortcut's favicon comes from, `acceso` being the shortcut, `abierto` its open file.
class IFavicons {
 public:
  virtual ~IFavicons() = default;
  virtual std::optional<std::string> Leer(const std::string& acceso, const IniFile& abierto) const = 0;
};

// The ":favicon" stream that IE 7 and later keep in the shortcut itself, read through the
// shortcut's open file. Wine keeps no streams: tests hand the bytes in through another IFavicons.
class TFaviconsDeSusFlujos final : public IFavicons {
 public:
  std::optional<std::string> Leer(const std::string& acceso, const IniFile& abierto) const override;
};

// Each entry's dates, its icon's address and image (from `favicons`), and IE's order of the
// entries, from `orden`, as `colacion` sorts what the user never arranged.
struct TConservar {
  IFuenteOrden& orden;
  const IColacion& colacion;
  const IFavicons& favicons;
};

#endif
