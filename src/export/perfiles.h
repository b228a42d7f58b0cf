// Every profile at once, for an administrator who moves a whole office: this machine's, or those of
// a folder of profiles, each exported to a page of its own in one folder, with a report.
#ifndef QUELMARO_EXPORT_PERFILES_H
#define QUELMARO_EXPORT_PERFILES_H

#include <cstddef>
#include <vector>

#include "export/informe.h"
#include "export/listaperfiles.h"
#include "export/perfil.h"
#include "export/progreso.h"
#include "platform/privatefolder.h"

// Follows a run as each profile ends.
class IInformePerfiles {
 public:
  virtual ~IInformePerfiles() = default;
  // The `n`-th of `total`, counted from 1.
  virtual void Perfil(std::size_t n, std::size_t total, const TInformePerfil& informe) = 0;
};

struct TOpcionesPerfiles {
  bool conservar = false;       // each in its own order, with its bar, dates and icons
  TContextoPerfiles contexto;   // the network, the folder of profiles, every profile's folder
};

// Exports each of `perfiles` into `paginas` as "<profile folder's name>.html" ("luis (2).html"
// where names clash), and tells each row to `informe` as it ends. A profile whose folder is gone,
// temporary, on the network unasked, without Favorites or whose Favorites lead into another's
// folder gets a row and no page. Any failure within one profile, no memory included, is that
// profile's row: every later one is exported. Throws EExportacionCancelada alone, when `etapas`
// asks to stop.
std::vector<TInformePerfil> ExportarPerfiles(const std::vector<TPerfilEncontrado>& perfiles, const PrivateFolder& paginas,
                                             const TOpcionesPerfiles& opciones, IInformePerfiles& informe, IEtapas& etapas);

#endif
