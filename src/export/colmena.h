// A registry hive file ("regf": NTUSER.DAT, the user's part of the registry as a backup keeps
// it), read as it is on disk, offline and read-only: nothing is loaded into the system's registry.
// Includes no windows.h: what depends on the system, how names compare without regard to case,
// is passed in.
#ifndef QUELMARO_EXPORT_COLMENA_H
#define QUELMARO_EXPORT_COLMENA_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whether two key or value names are the same, as the registry compares them: without regard to
// case.
using MismoNombreFn = bool (*)(std::u16string_view, std::u16string_view);

// A value's type and bytes, as the registry keeps them.
struct TValorColmena {
  std::uint32_t tipo = 0;
  std::string datos;
};

// Every offset and size is checked against the file's bytes, and every list bounded, so that a
// damaged or hostile file reads as missing keys and values, never out of bounds nor for ever. A
// hive that was not closed cleanly (its sequence numbers differ) is read from its primary file as
// it stands. `bytes` must outlive it.
class TColmena {
 public:
  TColmena(std::string_view bytes, MismoNombreFn mismoNombre);
  // Whether the bytes are a hive at all.
  bool Valida() const { return raiz_ != 0; }
  // The value `nombre` of the key at `ruta` (names separated by '\', below the hive's root, which
  // is HKEY_CURRENT_USER for NTUSER.DAT); nothing where a key or the value is missing or damaged.
  std::optional<TValorColmena> Valor(std::string_view ruta, std::string_view nombre) const;

 private:
  struct Celda {
    std::size_t inicio = 0, tamano = 0;  // the cell's data, after its size
  };
  std::optional<Celda> CeldaEn(std::uint32_t desplazamiento) const;
  std::optional<std::uint32_t> Subclave(std::uint32_t clave, std::u16string_view nombre) const;
  std::optional<std::uint32_t> BuscarEnLista(std::uint32_t lista, std::u16string_view nombre, int profundidad) const;
  bool NombreEs(const Celda& celda, std::size_t desplazamiento, std::size_t largo, bool ascii, std::u16string_view nombre) const;
  std::optional<std::string> Datos(std::uint32_t tamano, std::uint32_t desplazamiento) const;

  std::uint32_t U32(std::size_t en) const;
  std::uint16_t U16(std::size_t en) const;

  std::string_view bytes_;
  MismoNombreFn mismoNombre_;
  std::uint32_t raiz_ = 0;   // the root key's cell, from the first hive bin; 0 when not a hive
  std::uint32_t menor_ = 0;  // the format's minor version: 4 and up split big values into segments
};

#endif
