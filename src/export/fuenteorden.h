// Where IE's order of the Favorites is read: a user's registry, loaded or in a hive file, or
// nowhere; and how names sort in the user's language.
#ifndef QUELMARO_EXPORT_FUENTEORDEN_H
#define QUELMARO_EXPORT_FUENTEORDEN_H

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "export/ordenie.h"
#include "export/registrousuario.h"

// None: every folder in IE's default order, and the Favorites Bar by its default names.
class TFuenteVacia : public IFuenteOrden {
 public:
  explicit TFuenteVacia(std::string raiz) : raiz_(std::move(raiz)) {}
  std::optional<std::string> Orden(const std::string&) override { return std::nullopt; }
  std::optional<std::string> NombreBarra() override { return std::nullopt; }
  std::map<std::string, std::string> NombresCortos(const std::string& carpeta) override;
  std::string DesdeAnsi(std::string_view ansi) override;

 private:
  std::string raiz_;  // the Favorites folder
};

// A user's registry, as IE kept the order there.
class TFuenteRegistro final : public TFuenteVacia {
 public:
  TFuenteRegistro(std::string raiz, const IRegistroUsuario& registro) : TFuenteVacia(std::move(raiz)), registro_(registro) {}
  std::optional<std::string> Orden(const std::string& carpeta) override;
  std::optional<std::string> NombreBarra() override;

 private:
  const IRegistroUsuario& registro_;
};

// How Windows sorts names in the user's language: his registry's LocaleName (Control
// Panel\International), else this machine's default.
class TColacionUsuario final : public IColacion {
 public:
  explicit TColacionUsuario(const IRegistroUsuario* registro);
  std::string Clave(std::string_view nombre) const override;

 private:
  std::wstring localidad_;
};

#endif
