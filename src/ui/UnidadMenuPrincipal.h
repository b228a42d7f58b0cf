// The main window: the file box, the export and the program's other commands.
#ifndef QUELMARO_UI_UNIDADMENUPRINCIPAL_H
#define QUELMARO_UI_UNIDADMENUPRINCIPAL_H

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "export/favorites.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/taskbar.h"
#include "platform/window.h"
#include "product.h"

// How the window shows its boxes; tests record them instead.
class IDialogos {
 public:
  virtual ~IDialogos() = default;
  virtual void Mensaje(HWND owner, TipoMensaje tipo, const std::string& texto) = 0;
  virtual void ErrorEstandar(HWND owner, const std::string& texto) = 0;
  // A question whose default answer is no.
  virtual bool Preguntar(HWND owner, const std::string& texto) = 0;
};

IDialogos& DialogosDelSistema();

// Where the installer records the folder it installed to.
inline constexpr char kClaveInstalacion[] = QUELMARO_CLAVE_INSTALACION;
inline constexpr char kValorCarpetaInstalada[] = QUELMARO_VALOR_CARPETA;

// The file box's first name for the program at `programa`: "Favoritos.html" beside a portable
// copy where this user can create files, else in `documentos`, the user's Documents folder.
std::string FicheroPorDefecto(const std::string& programa, const std::string& documentos);

// One rectangle of the window's layout resource, in pixels at 96 DPI; id 0 is the client area.
struct TRectDiseno {
  int id, izquierda, arriba, ancho, alto;
};
std::vector<TRectDiseno> LeerDiseno();

class TformMenuPrincipal final : public IVentanaExportacion {
 public:
  explicit TformMenuPrincipal(IDialogos& dialogos = DialogosDelSistema());
  ~TformMenuPrincipal() override;
  TformMenuPrincipal(const TformMenuPrincipal&) = delete;
  TformMenuPrincipal& operator=(const TformMenuPrincipal&) = delete;

  // Builds the window from its layout resource and shows it; FormCreate runs once here.
  // `elementos` is what the program was given to export instead of the registry's folder: the
  // window shows at once, and takes it once it is checked.
  HWND Crear(HINSTANCE instancia, std::vector<std::string> elementos = {});
  HWND Handle() const { return hwnd_; }

  // Checks `elementos` (a drop, or the program's argument), beside the window, then makes it the
  // folder the export reads, or says why it can't be and changes nothing.
  void CambiarOrigen(const std::vector<std::string>& elementos);
  // The folder exported instead of the registry's, made absolute; nothing for the registry's.
  const std::optional<std::string>& Origen() const { return origen_; }
  // Whether a check or an export is running beside the window.
  bool Ocupada() const { return trabajo_ != nullptr; }
  // The frame the window wants at `dpi` (WM_GETDPISCALEDSIZE's answer).
  SIZE TamanoA(UINT dpi) const;

  void FormCreate();
  void bSeleccionarClick();
  void Button2Click();
  void LWEBClick2();
  void bSalirClick();

  std::string TextoFichero() const override { return txtFichero.Text(); }
  void Mensaje(TipoMensaje tipo, const std::string& texto) override { dialogos_.Mensaje(hwnd_, tipo, texto); }
  void EnfocarFichero() override { txtFichero.Focus(); }
  bool AbrirTrasExportar() const override { return opAbrir.Checked(); }
  bool AbrirFichero(const std::string& fichero) override;
  bool ReemplazarPorVacia() override;

  Control LCarpeta, Label1, LWEB, Label2, txtFichero, bSeleccionar, opAbrir, Button2, bSalir, Panel1, LProgreso;
  SaveDialog dlGuardar;

 private:
  struct Trabajo;

  static INT_PTR CALLBACK ProcedimientoDialogo(HWND hwnd, UINT mensaje, WPARAM wparam, LPARAM lparam);
  INT_PTR AlRecibir(UINT mensaje, WPARAM wparam, LPARAM lparam);
  void AlIniciar();
  void Empezar(std::shared_ptr<Trabajo> trabajo);
  void MostrarProgreso();
  void AlTerminarTrabajo();
  void Cerrar();
  enum class Colocacion { Centrada, MismaEsquina, Sugerida };
  void MostrarOrigen(const std::string& carpeta);
  void Escalar(Colocacion colocacion);
  void AlCambiarDpi(UINT dpi, const RECT& sugerido);
  struct Medidas {
    RECT area{}, carpeta{};
    LONG desplazamiento = 0;  // how far everything below the folder's line moves down for it
  };
  Medidas Medir(const std::vector<TRectDiseno>& diseno, UINT dpi, HFONT fuente) const;

  void AjustarAlTexto(HWND etiqueta, const RECT& area, RECT& rect) const;
  void CrearSugerencias();
  bool AlOrdenar(int id);
  INT_PTR ColorEtiqueta(HDC dc, HWND control);
  bool AlPonerCursor(HWND bajo);

  IDialogos& dialogos_;
  HWND hwnd_ = nullptr;
  HWND sugerencias_ = nullptr;
  bool guardando_ = false;  // the page is being saved: the pointer stays the wait cursor
  std::optional<std::string> origen_;
  // The check or the export running beside the window, on `hilo_`; it posts a message when it ends.
  std::shared_ptr<Trabajo> trabajo_;
  std::thread hilo_;
  bool cerrarAlTerminar_ = false;  // closed while it ran: the window goes once it has stopped
  TaskbarProgress barraTareas_;
  UINT dpi_ = kBaseDpi;
  unsigned generacion_ = 0;  // counts the layouts, so that one laid out anew meanwhile wins
  int puntosFuente_ = 0;  // the layout's font size, as the dialog resource gives it
  UniqueFont fuente_;
  UniqueIcon iconoGrande_, iconoPequeno_;
};

#endif
