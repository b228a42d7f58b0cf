// Main window.
#include "ui/UnidadMenuPrincipal.h"

#include <commctrl.h>
#include <shellapi.h>

#include <atomic>
#include <exception>
#include <utility>

#include "export/command.h"
#include "export/source.h"
#include "export/texts.h"
#include "platform/buffer.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "resource.h"
#include "ui/CuadroMensaje.h"
#include "ui/textos.h"

namespace {

class DialogosReales final : public IDialogos {
 public:
  void Mensaje(HWND owner, TipoMensaje tipo, const std::string& texto) override {
    MostrarCuadroMensaje(owner, tipo, texto);
  }
  void ErrorEstandar(HWND owner, const std::string& texto) override { ShowErrorReport(owner, kTitulo, texto); }
  bool Preguntar(HWND owner, const std::string& texto) override { return AskYesNo(owner, kTitulo, texto); }
};

std::string CargarTexto(UINT id) {
  const wchar_t* texto = nullptr;  // read-only, straight from the resource
  const int longitud = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&texto), 0);
  return longitud > 0 ? Utf8(std::wstring_view(texto, static_cast<std::size_t>(longitud))) : std::string();
}

bool Abrir(HWND propietario, const std::string& fichero) {
  const auto resultado = reinterpret_cast<INT_PTR>(
      ShellExecuteW(propietario, nullptr, Wide(fichero).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return resultado > 32;
}

// The running program's full path, however long.
std::string RutaPrograma() {
  return Utf8(GrowToFit<wchar_t>(MAX_PATH, [](wchar_t* ruta, DWORD tamano) { return GetModuleFileNameW(nullptr, ruta, tamano); }));
}

// The pointer shows the wait cursor for as long as the page is being saved.
class CursorEspera {
 public:
  explicit CursorEspera(bool& ocupado) : ocupado_(ocupado), anterior_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {
    ocupado_ = true;
  }
  ~CursorEspera() {
    ocupado_ = false;
    SetCursor(anterior_);
  }
  CursorEspera(const CursorEspera&) = delete;
  CursorEspera& operator=(const CursorEspera&) = delete;

 private:
  bool& ocupado_;
  HCURSOR anterior_;
};

// Posted by the work beside the window when it has ended.
constexpr UINT kMensajeTrabajoHecho = WM_APP + 1;
// How often the window shows how far the work has got.
constexpr UINT_PTR kTemporizadorProgreso = 1;
constexpr UINT kIntervaloProgreso = 100;

}  // namespace

// The work beside the window, which owns all it touches: the window's thread sets it up and
// reads its result only after its message has come; between them, the count and the flag.
struct TformMenuPrincipal::Trabajo final : IEtapas {
  enum class Tipo { Comprobar, Exportar };
  explicit Trabajo(Tipo t) : tipo(t) {}

  void AccesoLeido() override { leidos.fetch_add(1, std::memory_order_relaxed); }
  bool Cancelada() const override { return cancelar.load(std::memory_order_relaxed); }

  // On its own thread.
  void Ejecutar() {
    try {
      if (tipo == Tipo::Comprobar) {
        motivo = MotivoOrigenInvalido(elementos, *this);
      } else {
        preparada = PrepararExportacion(carpeta, *this);
      }
    } catch (const ExportacionCancelada&) {
      cancelada = true;
    } catch (...) {
      fallo = std::current_exception();
    }
  }

  const Tipo tipo;
  std::atomic<bool> cancelar{false};
  std::atomic<std::size_t> leidos{0};
  std::vector<std::string> elementos;   // Comprobar
  std::optional<std::string> carpeta;   // Exportar
  std::optional<std::string> motivo;    // Comprobar: why they can't be the source
  TExportacionPreparada preparada;      // Exportar
  std::exception_ptr fallo;
  bool cancelada = false;
};

// Beside the program, as a portable copy wants it where it can write there. An installed copy's
// folder is the installer's: a standard user can't write there, and a user who can (elevated, or
// in a folder given to the installer) must not leave pages that the uninstall would leave behind.
// Both then take the user's Documents folder.
std::string FicheroPorDefecto(const std::string& programa, const std::string& documentos) {
  constexpr char kNombre[] = "Favoritos.html";
  const std::string carpeta = FolderOf(programa);
  const bool instalada = SamePath(carpeta, ReadMachineString(kClaveInstalacion, kValorCarpetaInstalada));
  if ((instalada || !CanCreateFilesIn(carpeta)) && !documentos.empty()) return JoinPath(documentos, kNombre);
  return JoinPath(carpeta, kNombre);
}

IDialogos& DialogosDelSistema() {
  static DialogosReales dialogos;
  return dialogos;
}

TformMenuPrincipal::TformMenuPrincipal(IDialogos& dialogos)
    : dlGuardar(CargarTexto(IDS_TITULO_DIALOGO), CargarTexto(IDS_FILTRO_DIALOGO), "html"), dialogos_(dialogos) {}

TformMenuPrincipal::~TformMenuPrincipal() {
  if (trabajo_) trabajo_->cancelar = true;
  if (hilo_.joinable()) hilo_.join();
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND TformMenuPrincipal::Crear(HINSTANCE instancia, std::vector<std::string> elementos) {
  CreateDialogParamW(instancia, MAKEINTRESOURCEW(IDD_FORMMENUPRINCIPAL), nullptr, ProcedimientoDialogo,
                     reinterpret_cast<LPARAM>(this));
  if (hwnd_ == nullptr) return hwnd_;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  // On screen at once, whatever the folder: a slow or huge one is checked beside the window.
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
  switch (mensaje) {
    case WM_INITDIALOG:
      AlIniciar();
      return TRUE;  // the focus goes to the first control in the tab order, the file box
    case WM_COMMAND:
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
    case WM_DROPFILES:
      CambiarOrigen(DroppedPaths(reinterpret_cast<HDROP>(wparam)));
      return TRUE;
    case WM_TIMER:
      if (wparam != kTemporizadorProgreso) return FALSE;
      MostrarProgreso();
      return TRUE;
    case kMensajeTrabajoHecho:
      AlTerminarTrabajo();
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
  Button2 = control(IDC_BUTTON2);
  bSalir = control(IDC_BSALIR);
  Panel1 = control(IDC_PANEL1);
  LProgreso = control(IDC_PROGRESO);

  DeleteMenu(GetSystemMenu(hwnd_, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);

  KeepDialogManagerScalingOff(hwnd_);
  dpi_ = WindowDpi(hwnd_);
  puntosFuente_ = DialogFontPoints(GetModuleHandleW(nullptr), IDD_FORMMENUPRINCIPAL);
  LWEB.SetText(kDireccionWeb);
  Escalar(Colocacion::Centrada);
  CrearSugerencias();
  opAbrir.SetChecked(true);
  DragAcceptFiles(hwnd_, TRUE);
  FormCreate();
}

void TformMenuPrincipal::CambiarOrigen(const std::vector<std::string>& elementos) {
  if (trabajo_) return;  // one thing at a time: a drop during an export changes nothing
  auto trabajo = std::make_shared<Trabajo>(Trabajo::Tipo::Comprobar);
  trabajo->elementos = elementos;
  Empezar(std::move(trabajo));
}

// The folder's line and the title name it, whole, so that a glance (or a screen reader's first
// words) tells which Favorites the page will hold.
void TformMenuPrincipal::MostrarOrigen(const std::string& carpeta) {
  origen_ = FullPath(carpeta);
  LCarpeta.SetText(kEtiquetaCarpeta + *origen_);
  ShowWindow(LCarpeta.Handle(), SW_SHOWNA);
  Control(hwnd_).SetText(LastName(*origen_) + " - " + kTitulo);
}

// The window goes on working meanwhile: it paints, moves and closes, shows how far the work has
// got, and the file box keeps the name the export will save to.
void TformMenuPrincipal::Empezar(std::shared_ptr<Trabajo> trabajo) {
  trabajo_ = std::move(trabajo);
  SendMessageW(txtFichero.Handle(), EM_SETREADONLY, TRUE, 0);
  MostrarProgreso();
  ShowWindow(LProgreso.Handle(), SW_SHOWNA);
  SetTimer(hwnd_, kTemporizadorProgreso, kIntervaloProgreso, nullptr);
  barraTareas_.Busy(hwnd_);
  const std::shared_ptr<Trabajo> propio = trabajo_;
  HWND ventana = hwnd_;
  hilo_ = std::thread([propio, ventana] {
    propio->Ejecutar();
    PostMessageW(ventana, kMensajeTrabajoHecho, 0, 0);
  });
}

void TformMenuPrincipal::MostrarProgreso() {
  if (!trabajo_) return;
  LProgreso.SetText(trabajo_->tipo == Trabajo::Tipo::Comprobar ? std::string(kMsgComprobando)
                                                               : MsgLeidos(trabajo_->leidos.load(std::memory_order_relaxed)));
}

void TformMenuPrincipal::AlTerminarTrabajo() {
  if (!trabajo_) return;
  hilo_.join();
  const std::shared_ptr<Trabajo> trabajo = std::move(trabajo_);
  KillTimer(hwnd_, kTemporizadorProgreso);
  barraTareas_.Done();
  ShowWindow(LProgreso.Handle(), SW_HIDE);
  SendMessageW(txtFichero.Handle(), EM_SETREADONLY, FALSE, 0);
  if (cerrarAlTerminar_) {
    DestroyWindow(hwnd_);
    return;
  }
  if (trabajo->cancelada) return;
  if (trabajo->fallo) std::rethrow_exception(trabajo->fallo);
  if (trabajo->tipo == Trabajo::Tipo::Comprobar) {
    if (trabajo->motivo) {
      Mensaje(TipoMensaje::Error, *trabajo->motivo);
      return;
    }
    MostrarOrigen(trabajo->elementos.front());
    Escalar(Colocacion::MismaEsquina);
    return;
  }
  ResultadoExportacion resultado;
  {
    CursorEspera espera(guardando_);
    resultado = GuardarExportacion(trabajo->preparada, *this);
  }
  AbrirTrasGuardar(resultado, *this);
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

// A control's hint is the string resource with the control's identifier.
void TformMenuPrincipal::CrearSugerencias() {
  sugerencias_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  for (const Control* control : {&txtFichero, &bSeleccionar, &opAbrir, &Button2, &bSalir}) {
    std::wstring texto = Wide(CargarTexto(static_cast<UINT>(control->Id())));
    TTTOOLINFOW herramienta{};
    herramienta.cbSize = sizeof herramienta;
    herramienta.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    herramienta.hwnd = hwnd_;
    herramienta.uId = reinterpret_cast<UINT_PTR>(control->Handle());
    herramienta.lpszText = texto.data();
    SendMessageW(sugerencias_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&herramienta));
  }
  SendMessageW(sugerencias_, TTM_SETMAXTIPWIDTH, 0, 400);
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
  if (control == LWEB.Handle()) SetTextColor(dc, RGB(0, 0, 255));
  if (control == Label2.Handle()) SetTextColor(dc, RGB(128, 0, 0));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// Work beside the window shows the pointer that says so, which still clicks.
bool TformMenuPrincipal::AlPonerCursor(HWND bajo) {
  if (guardando_ || trabajo_) {
    SetCursor(LoadCursorW(nullptr, guardando_ ? IDC_WAIT : IDC_APPSTARTING));
    return true;
  }
  if (bajo != LWEB.Handle()) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void TformMenuPrincipal::FormCreate() { txtFichero.SetText(FicheroPorDefecto(RutaPrograma(), DocumentsFolder())); }

// The file box names the page the running export saves to: it stays as it is until then.
void TformMenuPrincipal::bSeleccionarClick() {
  if (trabajo_) return;
  if (dlGuardar.Execute(hwnd_)) txtFichero.SetText(dlGuardar.FileName());
}

// Until a folder given to the window is checked, and while an export runs, it starts nothing.
void TformMenuPrincipal::Button2Click() {
  if (trabajo_) return;
  auto trabajo = std::make_shared<Trabajo>(Trabajo::Tipo::Exportar);
  trabajo->carpeta = origen_;
  Empezar(std::move(trabajo));
}

void TformMenuPrincipal::LWEBClick2() { Abrir(hwnd_, LWEB.Text()); }

void TformMenuPrincipal::bSalirClick() { Cerrar(); }

bool TformMenuPrincipal::AbrirFichero(const std::string& fichero) { return Abrir(hwnd_, fichero); }

bool TformMenuPrincipal::ReemplazarPorVacia() { return dialogos_.Preguntar(hwnd_, MsgReemplazarPorVacia(TextoFichero())); }
