// /perfiles: every profile at once, as a deployment tool runs it.
#ifndef QUELMARO_UI_MODOPERFILES_H
#define QUELMARO_UI_MODOPERFILES_H

#include "ui/LineaOrdenes.h"

// Exports every profile of this machine, or of `arranque.desde`, into `arranque.carpetaPaginas`,
// writing a line per profile as it ends and the report beside the pages; the worst exit code.
int EjecutarPerfiles(const TArranque& arranque);

#endif
