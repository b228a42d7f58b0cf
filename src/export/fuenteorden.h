// Where IE's order of the Favorites is read: the current user's registry, a backup's registry
// hive, or nowhere; and how names sort in the user's language.
#ifndef QUELMARO_EXPORT_FUENTEORDEN_H
#define QUELMARO_EXPORT_FUENTEORDEN_H

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "export/colmena.h"
#include "export/ordenie.h"
#include "platform/mappedfile.h"

// None: every folder in IE's default order, and the Favorites Bar by its default names.
class FuenteVacia : public IFuenteOrden {
 public:
  explicit FuenteVacia(std::string raiz) : raiz_(std::move(raiz)) {}
  std::optional<std::string> Orden(const std::string&) override { return std::nullopt; }
  std::optional<std::string> NombreBarra() override { return std::nullopt; }
  std::map<std::string, std::string> NombresCortos(const std::string& carpeta) override;
  std::string DesdeAnsi(std::string_view ansi) override;

 private:
  std::string raiz_;  // the Favorites folder
};

// The current user's registry, as IE keeps it while the user is logged in.
class FuenteRegistro final : public FuenteVacia {
 public:
  using FuenteVacia::FuenteVacia;
  std::optional<std::string> Orden(const std::string& carpeta) override;
  std::optional<std::string> NombreBarra() override;
};

// A registry hive file, as a backup keeps the user's part of the registry (NTUSER.DAT), read by
// Quelmaro itself, offline and read-only.
class FuenteColmena final : public FuenteVacia {
 public:
  FuenteColmena(const std::string& fichero, std::string raiz);
  // Whether the file could be read, and is a hive.
  bool Leida() const { return colmena_.Valida(); }
  std::optional<std::string> Orden(const std::string& carpeta) override;
  std::optional<std::string> NombreBarra() override;

 private:
  MappedFile fichero_;
  TColmena colmena_;
};

// How Windows sorts names in the user's language.
class ColacionUsuario final : public IColacion {
 public:
  std::string Clave(std::string_view nombre) const override;
};

#endif
