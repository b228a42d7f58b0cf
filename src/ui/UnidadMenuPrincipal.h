// The main window: the file box, the export and the program's other commands.
#ifndef QUELMARO_UI_UNIDADMENUPRINCIPAL_H
#define QUELMARO_UI_UNIDADMENUPRINCIPAL_H

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ventana.h"
#include "ui/CuadroMensaje.h"
#include "ui/TrabajoVentana.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/taskbar.h"
#include "platform/window.h"
#include "platform/worker.h"

// One rectangle of the window's layout resource, in pixels at 96 DPI; id 0 is the client area.
struct TRectDiseno {
  int id, izquierda, arriba, ancho, alto;
};
std::vector<TRectDiseno> LeerDiseno();

class TformMenuPrincipal final : public IVentanaExportacion {
 public:
  // `seguimiento` follows the work beside the window as it goes, on the work's own thread.
  explicit TformMenuPrincipal(IDialogos& dialogos = DialogosDelSistema(), IEtapas* seguimiento = nullptr);
  ~TformMenuPrincipal() override;
  TformMenuPrincipal(const TformMenuPrincipal&) = delete;
  TformMenuPrincipal& operator=(const TformMenuPrincipal&) = delete;

  // Builds the window from its layout resource and shows it; FormCreate runs once here.
  // `elementos` is what the program was given to export instead of the registry's folder: the
  // window shows and paints at once, and checks it then.
  HWND Crear(HINSTANCE instancia, std::vector<std::string> elementos = {});
  HWND Handle() const { return hwnd_; }

  // Checks `elementos` (a drop, or the program's argument), beside the window, then makes it the
  // folder the export reads, or says why it can't be and changes nothing.
  void CambiarOrigen(const std::vector<std::string>& elementos);
  // The folder exported instead of the registry's, as it is on disk; nothing for the registry's.
  const std::optional<std::string>& Origen() const { return origen_; }
  // The frame the window wants at `dpi` (WM_GETDPISCALEDSIZE's answer).
  SIZE TamanoA(UINT dpi) const;

  void FormCreate();
  void bSeleccionarClick();
  void Button2Click();
  void LWEBClick2();
  void bSalirClick();

  std::string TextoFichero() const override { return txtFichero.Text(); }
  void Mensaje(TTipoMensaje tipo, const std::string& texto) override { dialogos_.Mensaje(hwnd_, tipo, texto); }
  void EnfocarFichero() override { txtFichero.Focus(); }
  bool AbrirTrasExportar() const override { return opAbrir.Checked(); }
  bool AbrirFichero(const std::string& fichero) override;

  Control LCarpeta, Label1, LWEB, Label2, txtFichero, bSeleccionar, opAbrir, opConservar, Button2, bSalir, Panel1, LProgreso;
  SaveDialog dlGuardar;

 private:
  static INT_PTR CALLBACK ProcedimientoDialogo(HWND hwnd, UINT mensaje, WPARAM wparam, LPARAM lparam);
  INT_PTR AlRecibir(UINT mensaje, WPARAM wparam, LPARAM lparam);
  void AlIniciar();
  void Empezar(std::shared_ptr<TTrabajoVentana> trabajo);
  void MostrarOcupada(bool ocupada);
  void MostrarProgreso();
  void AlTerminarTrabajo();
  void Terminado(const TTrabajoVentana& trabajo);
  void Cerrar();
  enum class TColocacion { Centrada, MismaEsquina, Sugerida };
  void MostrarOrigen(const std::string& carpeta);
  void Escalar(TColocacion colocacion);
  void AlCambiarDpi(UINT dpi, const RECT& sugerido);
  struct TMedidas {
    RECT area{}, carpeta{};
    LONG desplazamiento = 0;  // how far everything below the folder's line moves down for it
  };
  TMedidas Medir(const std::vector<TRectDiseno>& diseno, UINT dpi, HFONT fuente) const;

  void AjustarAlTexto(HWND etiqueta, const RECT& area, RECT& rect) const;
  bool AlOrdenar(int id);
  INT_PTR ColorEtiqueta(HDC dc, HWND control);
  bool AlPonerCursor(HWND bajo);

  IDialogos& dialogos_;
  IEtapas* seguimiento_;
  HWND hwnd_ = nullptr;
  HWND sugerencias_ = nullptr;
  std::optional<std::string> origen_;
  std::shared_ptr<const TCarpetaDada> dada_;  // what `origen_` stands for, as its check found it
  std::string propuesto_;  // the page name the file box was last given, unless the user chose another
  // The check, the export or the save running beside the window; its end comes as a message.
  std::shared_ptr<TTrabajoVentana> trabajo_;
  WorkBesideWindow hilo_;
  std::string progreso_;  // what the progress line shows
  HWND enfocado_ = nullptr;  // the control that had the focus when work disabled it
  bool cerrarAlTerminar_ = false;  // closed while it ran: the window goes once it has stopped
  TaskbarProgress barraTareas_;
  UINT dpi_ = kBaseDpi;
  unsigned generacion_ = 0;  // counts the layouts, so that one laid out anew meanwhile wins
  int puntosFuente_ = 0;  // the layout's font size, as the dialog resource gives it
  UniqueFont fuente_;
  UniqueIcon iconoGrande_, iconoPequeno_;
};

#endif
