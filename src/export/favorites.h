// Finding and walking the Favorites folder, and writing its page.
#ifndef QUELMARO_EXPORT_FAVORITES_H
#define QUELMARO_EXPORT_FAVORITES_H

#include <cstdint>
#include <string>
#include <vector>

#include "export/entry.h"
#include "platform/folder.h"

enum class TipoMensaje { Error, Informacion };

// What an export needs from the window it runs in.
class IVentanaExportacion {
 public:
  virtual std::string TextoFichero() const = 0;
  virtual void Mensaje(TipoMensaje tipo, const std::string& texto) = 0;
  virtual void EnfocarFichero() = 0;
  virtual bool AbrirTrasExportar() const = 0;
  // Hands the file to the shell; false when the shell could not open it.
  virtual bool AbrirFichero(const std::string& fichero) = 0;
  virtual ~IVentanaExportacion() = default;
};

inline constexpr char kClaveCarpetas[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr char kValorFavoritos[] = "Favorites";
inline constexpr char kSinRuta[] = "no path";

// In the order of the system's ANSI code page.
void OrdenarUrls(std::vector<TUrlRec>& lista);

class TExportador {
 public:
  void LeerRutaFavoritos();
  void RecorrerCarpeta(const std::string& ruta, std::int32_t nivel);

  // Builds the page from the sorted `listaUrl` and saves it under the window's file name. True
  // when saved; a name that can't be created is reported to the window, any other failure throws.
  bool GenerarHtml(IVentanaExportacion& ventana) const;
  // The page's bytes for the sorted `listaUrl`, dated today.
  std::string TextoPagina() const;

  std::string rutaFavoritos;
  std::vector<TUrlRec> listaUrl;

 private:
  std::string Relativa(const std::string& ruta) const;
};

#endif
