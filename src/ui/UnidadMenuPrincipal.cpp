// Main window.
#include "ui/UnidadMenuPrincipal.h"

#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <utility>

#include "export/exportacion.h"
#include "export/explicacion.h"
#include "export/origen.h"
#include "export/textos.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/window.h"
#include "platform/errors.h"
#include "platform/path.h"
#include "platform/text.h"
#include "resource.h"
#include "ui/CuadroMensaje.h"
#include "ui/FicheroPorDefecto.h"
#include "ui/Textos.h"

namespace {

// Posted by the work beside the window when it has ended.
constexpr UINT kMensajeTrabajoHecho = WM_APP + 1;
// How often the window shows how far the work has got.
constexpr UINT_PTR kTemporizadorProgreso = 1;
constexpr UINT kIntervaloProgreso = 100;

}  // namespace

TformMenuPrincipal::TformMenuPrincipal(IDialogos& dialogos, IEtapas* seguimiento)
    : dlGuardar(ResourceString(IDS_TITULO_DIALOGO), ResourceString(IDS_FILTRO_DIALOGO), "html"),
      dialogos_(dialogos),
      seguimiento_(seguimiento) {}

// The work still running stops before anything is written; the thread is waited for by `hilo_`.
TformMenuPrincipal::~TformMenuPrincipal() {
  if (trabajo_) trabajo_->cancelar = true;
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND TformMenuPrincipal::Crear(HINSTANCE instancia, std::vector<std::string> elementos) {
  CreateDialogParamW(instancia, MAKEINTRESOURCEW(IDD_FORMMENUPRINCIPAL), nullptr, ProcedimientoDialogo,
                     reinterpret_cast<LPARAM>(this));
  if (hwnd_ == nullptr) return hwnd_;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  // On screen and painted before anything else runs, whatever the folder: a slow or huge one is
  // checked beside the window, which would otherwise compete with it for the system's attention.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (!elementos.empty()) CambiarOrigen(elementos);
  return hwnd_;
}

INT_PTR CALLBACK TformMenuPrincipal::ProcedimientoDialogo(HWND hwnd, UINT mensaje, WPARAM wparam, LPARAM lparam) {
  if (mensaje == WM_INITDIALOG) {
    auto* ventana = reinterpret_cast<TformMenuPrincipal*>(lparam);
    SetWindowLongPtrW(hwnd, DWLP_USER, lparam);
    ventana->hwnd_ = hwnd;
  }
  auto* ventana = reinterpret_cast<TformMenuPrincipal*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (ventana == nullptr) return FALSE;
  // No exception may cross into the system: what a handler does not handle is reported here.
  try {
    return ventana->AlRecibir(mensaje, wparam, lparam);
  } catch (const std::exception& fallo) {
    ventana->dialogos_.ErrorEstandar(hwnd, fallo.what());
  } catch (...) {
    ventana->dialogos_.ErrorEstandar(hwnd, "Error");
  }
  return TRUE;
}

INT_PTR TformMenuPrincipal::AlRecibir(UINT mensaje, WPARAM wparam, LPARAM lparam) {
  if (mensaje == TaskbarProgress::ButtonCreatedMessage()) {
    barraTareas_.ButtonCreated();
    return TRUE;
  }
  switch (mensaje) {
    case WM_INITDIALOG:
      AlIniciar();
      return TRUE;  // the focus goes to the first control in the tab order, the file box
    case WM_COMMAND:
      // Only a click: a static that is enabled or disabled tells its parent so too.
      if (lparam != 0 && HIWORD(wparam) != BN_CLICKED) return FALSE;
      return AlOrdenar(LOWORD(wparam)) ? TRUE : FALSE;
    case WM_CTLCOLORSTATIC:
      return ColorEtiqueta(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SETCURSOR:
      if (!AlPonerCursor(reinterpret_cast<HWND>(wparam))) return FALSE;
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DRAWITEM: {
      auto* elemento = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (elemento->CtlID != IDC_PANEL1) return FALSE;
      RECT rect = elemento->rcItem;
      FillRect(elemento->hDC, &rect, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(elemento->hDC, &rect, BDR_RAISEDINNER, BF_RECT);
      return TRUE;
    }
    case WM_DROPFILES: {
      // A drop already on its way when work began is let go of: the window refuses drops then.
      std::vector<std::string> soltado = DroppedPaths(reinterpret_cast<HDROP>(wparam));
      if (!trabajo_) CambiarOrigen(soltado);
      return TRUE;
    }
    case WM_TIMER:
      if (wparam != kTemporizadorProgreso) return FALSE;
      MostrarProgreso();
      return TRUE;
    case kMensajeTrabajoHecho:
      if (hilo_.Ended(hwnd_, mensaje, wparam)) AlTerminarTrabajo();
      return TRUE;
    case WM_DPICHANGED:
      AlCambiarDpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return TRUE;
    case kGetDpiScaledSize:
      *reinterpret_cast<SIZE*>(lparam) = TamanoA(static_cast<UINT>(wparam));
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != SC_MAXIMIZE) return FALSE;
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_CLOSE:
      Cerrar();
      return TRUE;
    case WM_DESTROY:
      KillTimer(hwnd_, kTemporizadorProgreso);
      barraTareas_.Done();
      if (sugerencias_ != nullptr) DestroyWindow(sugerencias_);
      sugerencias_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void TformMenuPrincipal::AlIniciar() {
  const auto control = [this](int id) { return Control(GetDlgItem(hwnd_, id)); };
  LCarpeta = control(IDC_LCARPETA);
  Label1 = control(IDC_LABEL1);
  LWEB = control(IDC_LWEB);
  Label2 = control(IDC_LABEL2);
  txtFichero = control(IDC_TXTFICHERO);
  bSeleccionar = control(IDC_BSELECCIONAR);
  opAbrir = control(IDC_OPABRIR);
  opConservar = control(IDC_OPCONSERVAR);
  Button2 = control(IDC_BUTTON2);
  bSalir = control(IDC_BSALIR);
  Panel1 = control(IDC_PANEL1);
  LProgreso = control(IDC_PROGRESO);

  DeleteMenu(GetSystemMenu(hwnd_, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);

  KeepDialogManagerScalingOff(hwnd_);
  dpi_ = WindowDpi(hwnd_);
  puntosFuente_ = DialogFontPoints(GetModuleHandleW(nullptr), IDD_FORMMENUPRINCIPAL);
  LWEB.SetText(kDireccionWeb);
  Escalar(TColocacion::Centrada);
  // A control's hint is the string resource with the control's identifier.
  std::vector<std::pair<HWND, std::string>> sugerencias;
  for (const Control* conSugerencia : {&txtFichero, &bSeleccionar, &opAbrir, &opConservar, &Button2, &bSalir}) {
    sugerencias.emplace_back(conSugerencia->Handle(), ResourceString(static_cast<UINT>(conSugerencia->Id())));
  }
  sugerencias_ = CreateToolTips(hwnd_, sugerencias);
  opAbrir.SetChecked(true);
  DragAcceptFiles(hwnd_, TRUE);
  barraTareas_.Attach(hwnd_);
  FormCreate();
}

void TformMenuPrincipal::CambiarOrigen(const std::vector<std::string>& elementos) {
  if (trabajo_) return;  // one thing at a time: the window refuses drops while it works
  auto trabajo = std::make_shared<TTrabajoVentana>(TTrabajoVentana::TTipo::Comprobar, seguimiento_);
  trabajo->elementos = elementos;
  Empezar(std::move(trabajo));
}

// The folder's line and the title name it, whole, so that a glance (or a screen reader's first
// words) tells which Favorites the page will hold. The file box proposes a page of that folder's
// own, unless the user chose another name.
void TformMenuPrincipal::MostrarOrigen(const std::string& carpeta) {
  origen_ = ShownPath(ExtendedPath(carpeta));
  LCarpeta.SetText(kEtiquetaCarpeta + *origen_);
  ShowWindow(LCarpeta.Handle(), SW_SHOWNA);
  Control(hwnd_).SetText(LastName(*origen_) + " - " + kTitulo);
  if (txtFichero.Text() == propuesto_) {
    propuesto_ = FicheroPorDefecto(RutaPrograma(), DocumentsFolder(), origen_);
    txtFichero.SetText(propuesto_);
  }
}

// The window goes on working meanwhile: it paints, moves and closes, shows how far the work has
// got, and the file box keeps the name the export will save to. A thread that can't start leaves
// the window as it was, and says so.
void TformMenuPrincipal::Empezar(std::shared_ptr<TTrabajoVentana> trabajo) {
  const std::shared_ptr<TTrabajoVentana> propio = trabajo;
  if (!hilo_.Start(hwnd_, kMensajeTrabajoHecho, [propio] { propio->Ejecutar(); })) {
    MostrarOcupada(false);
    Mensaje(TTipoMensaje::Error, kMsgSinHilo);
    return;
  }
  trabajo_ = std::move(trabajo);
  MostrarOcupada(true);
}

// While it works, what would start other work, or change the export under way, is disabled and
// the window refuses drops; the file box is read-only; Esc, "Salir" and the close box still stop it. The focus, on a control that
// goes disabled, waits in the file box, where Enter and Space press nothing.
void TformMenuPrincipal::MostrarOcupada(bool ocupada) {
  const HWND desactivados[] = {Button2.Handle(), bSeleccionar.Handle(), LWEB.Handle(), opConservar.Handle()};
  if (ocupada) {
    const HWND foco = GetFocus();
    for (HWND control : desactivados) {
      if (control == foco) {
        enfocado_ = foco;
        txtFichero.Focus();
      }
    }
  }
  for (HWND control : desactivados) EnableWindow(control, ocupada ? FALSE : TRUE);
  if (!ocupada && enfocado_ != nullptr) {
    if (GetFocus() == txtFichero.Handle()) Control(enfocado_).Focus();
    enfocado_ = nullptr;
  }
  DragAcceptFiles(hwnd_, ocupada ? FALSE : TRUE);
  SendMessageW(txtFichero.Handle(), EM_SETREADONLY, ocupada ? TRUE : FALSE, 0);
  if (ocupada) {
    MostrarProgreso();
    ShowWindow(LProgreso.Handle(), SW_SHOWNA);
    SetTimer(hwnd_, kTemporizadorProgreso, kIntervaloProgreso, nullptr);
    barraTareas_.Busy();
  } else {
    KillTimer(hwnd_, kTemporizadorProgreso);
    ShowWindow(LProgreso.Handle(), SW_HIDE);
    barraTareas_.Done();
  }
}

void TformMenuPrincipal::MostrarProgreso() {
  if (!trabajo_) return;
  std::string texto;
  switch (trabajo_->tipo) {
    case TTrabajoVentana::TTipo::Comprobar: texto = kMsgComprobando; break;
    case TTrabajoVentana::TTipo::Preparar: texto = MsgLeidos(trabajo_->leidos.load(std::memory_order_relaxed)); break;
    case TTrabajoVentana::TTipo::Guardar: texto = kMsgGuardando; break;
  }
  if (texto == progreso_) return;  // a screen reader would read the same again
  progreso_ = texto;
  LProgreso.SetText(texto);
}

// From the application's own loop, once the thread has ended. An export's page is saved beside
// the window too, once it is known whether it may replace the earlier one; the boxes come when
// nothing runs any more.
void TformMenuPrincipal::AlTerminarTrabajo() {
  if (!trabajo_) return;
  const std::shared_ptr<TTrabajoVentana> hecho = std::move(trabajo_);
  if (cerrarAlTerminar_) {
    // A save that had begun writing in place has ended: what went wrong with it, or what it left
    // behind, is still told.
    MostrarOcupada(false);
    if (hecho->tipo == TTrabajoVentana::TTipo::Guardar) Terminado(*hecho);
    DestroyWindow(hwnd_);
    return;
  }
  if (hecho->tipo == TTrabajoVentana::TTipo::Preparar && !hecho->cancelada && !hecho->fallo && !hecho->preparada->motivo) {
    auto guardar = std::make_shared<TTrabajoVentana>(TTrabajoVentana::TTipo::Guardar, seguimiento_);
    guardar->fichero = hecho->fichero;
    guardar->preparada = hecho->preparada;
    if (VaciaSobreOtra(*hecho->preparada, hecho->fichero)) {
      MostrarOcupada(false);
      if (!dialogos_.Preguntar(hwnd_, MsgReemplazarPorVacia(hecho->fichero))) return;
    }
    Empezar(std::move(guardar));
    return;
  }
  MostrarOcupada(false);
  Terminado(*hecho);
}

void TformMenuPrincipal::Terminado(const TTrabajoVentana& trabajo) {
  if (trabajo.cancelada) {
    if (!trabajo.restos.empty()) Mensaje(TTipoMensaje::Advertencia, MsgQuedaTemporal(trabajo.restos));
    return;
  }
  if (trabajo.fallo) {
    try {
      std::rethrow_exception(trabajo.fallo);
    } catch (const EWriteError& fallo) {
      Mensaje(TTipoMensaje::Error, ExplicarFallo(fallo));  // whether the earlier page stays as it was
    } catch (const std::exception& fallo) {
      // The report's own text, and below it what the mode for scripts says.
      dialogos_.ErrorEstandar(hwnd_, WithClosingPeriod(fallo.what()) + "\n\n" + ExplicarExcepcion(fallo));
    }
    return;
  }
  switch (trabajo.tipo) {
    case TTrabajoVentana::TTipo::Comprobar:
      if (trabajo.motivo) {
        Mensaje(TTipoMensaje::Error, *trabajo.motivo);
        return;
      }
      MostrarOrigen(trabajo.elementos.front());
      dada_ = trabajo.dada;  // its profile's registry, read once
      Escalar(TColocacion::MismaEsquina);
      return;
    case TTrabajoVentana::TTipo::Preparar:  // nothing to save, and why
      Mensaje(TTipoMensaje::Error, *trabajo.preparada->motivo);
      return;
    case TTrabajoVentana::TTipo::Guardar:
      AbrirTrasGuardar(InformarGuardado(*trabajo.preparada, trabajo.guardado, *this), *this);
      return;
  }
}

// Esc, "Salir" and the close box stop the work at once: the window goes now, and is destroyed
// once the work has stopped, before anything was written.
void TformMenuPrincipal::Cerrar() {
  if (!trabajo_) {
    DestroyWindow(hwnd_);
    return;
  }
  trabajo_->cancelar = true;
  cerrarAlTerminar_ = true;
  ShowWindow(hwnd_, SW_HIDE);
}

bool TformMenuPrincipal::AlOrdenar(int id) {
  switch (id) {
    case IDC_BSELECCIONAR: bSeleccionarClick(); return true;
    case IDC_BUTTON2: Button2Click(); return true;
    case IDC_LWEB: LWEBClick2(); return true;
    case IDC_BSALIR: bSalirClick(); return true;
    case IDOK: return true;  // Enter outside a focused button presses nothing
    default: return false;
  }
}

INT_PTR TformMenuPrincipal::ColorEtiqueta(HDC dc, HWND control) {
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  if (control == LWEB.Handle()) SetTextColor(dc, IsWindowEnabled(control) ? RGB(0, 0, 255) : GetSysColor(COLOR_GRAYTEXT));
  if (control == Label2.Handle()) SetTextColor(dc, RGB(128, 0, 0));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// Work beside the window shows the pointer that says so, which still clicks.
bool TformMenuPrincipal::AlPonerCursor(HWND bajo) {
  if (trabajo_) {
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
    return true;
  }
  if (bajo != LWEB.Handle()) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void TformMenuPrincipal::FormCreate() {
  propuesto_ = FicheroPorDefecto(RutaPrograma(), DocumentsFolder());
  txtFichero.SetText(propuesto_);
}

// The file box names the page the running export saves to: it stays as it is until then.
void TformMenuPrincipal::bSeleccionarClick() {
  if (trabajo_) return;
  if (dlGuardar.Execute(hwnd_)) txtFichero.SetText(dlGuardar.FileName());
}

// Until a folder given to the window is checked, and while an export runs, it starts nothing.
void TformMenuPrincipal::Button2Click() {
  if (trabajo_) return;
  auto trabajo = std::make_shared<TTrabajoVentana>(TTrabajoVentana::TTipo::Preparar, seguimiento_);
  trabajo->opciones.carpeta = origen_;
  trabajo->opciones.dada = dada_;
  trabajo->opciones.conservar = opConservar.Checked();
  trabajo->fichero = txtFichero.Text();
  Empezar(std::move(trabajo));
}

void TformMenuPrincipal::LWEBClick2() {
  if (!trabajo_) OpenWithShell(hwnd_, LWEB.Text());
}

void TformMenuPrincipal::bSalirClick() { Cerrar(); }

bool TformMenuPrincipal::AbrirFichero(const std::string& fichero) { return OpenWithShell(hwnd_, fichero); }
