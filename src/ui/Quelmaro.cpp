// Program start: the application object and its main window, or an export for a script.
#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "export/textos.h"
#include "platform/application.h"
#include "platform/com.h"
#include "platform/dialogs.h"
#include "ui/LineaOrdenes.h"
#include "ui/ModoScript.h"
#include "ui/UnidadMenuPrincipal.h"
#include "ui/Textos.h"

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int) {
  const TArranque arranque = LeerLineaOrdenes(GetCommandLineW());
  if (arranque.modo != TArranque::TModo::Ventana) return EjecutarSinVentana(arranque);  // a script's run, no window
  const ComApartment com;  // before any call into the shell
  const Application aplicacion(kTitulo);
  try {
    INITCOMMONCONTROLSEX controles{sizeof controles, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controles);
    TformMenuPrincipal formMenuPrincipal;
    return aplicacion.Run(formMenuPrincipal.Crear(instancia, arranque.elementos));
  } catch (const std::exception& fallo) {
    ShowErrorReport(nullptr, aplicacion.Title(), fallo.what());
    return 1;
  }
}
