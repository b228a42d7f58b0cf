// Shell item reader.
#include "export/elementoshell.h"

#include "base/bytereader.h"
#include "base/utf8.h"

namespace {

constexpr std::size_t kMenorElemento = 16;         // size, class, and the fields before the first name
constexpr std::size_t kPrimerNombre = 14;
constexpr unsigned kClaseFicheroOCarpeta = 0x30;   // classes 0x30 to 0x3F
constexpr unsigned kClaseNombreUtf16 = 0x04;
constexpr std::uint32_t kFirmaBloqueFichero = 0xBEEF0004;
constexpr std::size_t kMenorBloque = 10;

// Where the long name starts in the file entry's extension block, by the block's version: 3
// (Windows XP and 2003), 7 (Vista), 8 (7 and 8.0), 9 (8.1 and later). Other versions are not
// documented.
std::size_t InicioNombreLargo(std::uint16_t version) {
  switch (version) {
    case 3: return 20;
    case 7: return 38;
    case 8: return 42;
    case 9: return 46;
    default: return 0;
  }
}

}  // namespace

// The 8.3 or only name stands at byte 14, in UTF-16 where the class says so, else in the ANSI code
// page. From Windows XP on, an extension block follows, found by the offset in the item's last two
// bytes; before XP a second name follows the first instead, and the first is the long one.
std::optional<TNombresElemento> LeerElementoShell(std::string_view bytes, const TDesdeAnsiFn& desdeAnsi) {
  const ByteReader item(bytes);
  const std::size_t tamano = item.Size();
  const unsigned clase = item.U8(2);
  if ((clase & 0x70) != kClaseFicheroOCarpeta) return TNombresElemento{};  // names nothing, and harms nothing
  if (tamano < kMenorElemento) return std::nullopt;
  const bool utf16 = (clase & kClaseNombreUtf16) != 0;
  const auto nombre = [&](std::size_t en, std::size_t& despues) {
    return utf16 ? Utf8Of(item.ZeroEndedUtf16(en, tamano, despues)) : desdeAnsi(item.ZeroEnded(en, tamano, despues));
  };
  TNombresElemento nombres;
  std::size_t despues = 0;
  const std::string primero = nombre(kPrimerNombre, despues);
  const std::size_t bloque = item.U16(tamano - 2);
  if (bloque >= despues && bloque + 8 <= tamano - 2 && item.U32(bloque + 4) == kFirmaBloqueFichero) {
    const std::size_t largoBloque = item.U16(bloque);
    if (largoBloque < kMenorBloque || largoBloque > tamano - bloque) return std::nullopt;
    nombres.corto = primero;
    if (const std::size_t inicio = InicioNombreLargo(item.U16(bloque + 2))) {
      if (inicio + 2 > largoBloque - 2) return std::nullopt;
      std::size_t fin = 0;
      nombres.largo = Utf8Of(item.ZeroEndedUtf16(bloque + inicio, bloque + largoBloque - 2, fin));
    }
    return nombres;
  }
  std::size_t fin = 0;
  const std::string segundo = nombre(despues, fin);
  nombres.largo = primero;
  nombres.corto = segundo.empty() ? primero : segundo;
  return nombres;
}
