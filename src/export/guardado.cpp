// Page generation and saving.
#include "export/guardado.h"

#include "base/utf8.h"
#include "export/explicacion.h"
#include "export/pagina.h"
#include "export/textos.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "platform/textfile.h"

// In the ANSI code page when every text fits it exactly; otherwise all of it in UTF-8, which
// every browser and importer reads when the META line says so. Numeric references would not
// do: most importers leave them as written.
std::string TextoPagina(const TListaUrl& lista) {
  TDatosPagina datos{TodayShortDate(), NombreJuegoCaracteres(AnsiCodePageNumber()), kDireccionWeb};
  if (std::optional<std::string> ansi = ToAnsi(EscribirPagina(lista, datos))) return std::move(*ansi);
  datos.juegoCaracteres = NombreJuegoCaracteres(65001);
  return ValidUtf8(EscribirPagina(lista, datos));
}

TGuardado GenerarHtml(const std::string& fichero, const std::string& texto, IEtapas& etapas) {
  try {
    const SaveResult guardada = SaveTextFile(fichero, texto, [&] { return etapas.Cancelada(); });
    if (!guardada) throw EExportacionCancelada{guardada.leftover};
  } catch (const EFCreateError& fallo) {
    return {false, ExplicarFallo(fallo)};
  }
  etapas.Terminada(TEtapa::Guardado);
  return {true, {}};
}
