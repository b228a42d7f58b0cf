// Main window.
#include "ui/UnidadMenuPrincipal.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>

#include "export/command.h"
#include "export/texts.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/documents.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "resource.h"
#include "ui/CuadroMensaje.h"

namespace {

class DialogosReales final : public IDialogos {
 public:
  void Mensaje(HWND owner, TipoMensaje tipo, const std::string& texto) override {
    MostrarCuadroMensaje(owner, tipo, texto);
  }
  void ErrorEstandar(HWND owner, const std::string& texto) override { ShowErrorReport(owner, kTitulo, texto); }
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
  std::wstring ruta(MAX_PATH, L'\0');
  for (;;) {
    const DWORD longitud = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
    if (longitud < ruta.size()) return Utf8(std::wstring_view(ruta.data(), longitud));
    ruta.assign(ruta.size() * 2, L'\0');
  }
}

// The pointer shows the wait cursor for as long as the export runs.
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

// Asks the window to say, once it shows, why the folder it was started with can't be a source.
constexpr UINT kMensajeOrigenInicial = WM_APP + 1;

// The folder's own name, as Explorer titles it; a drive's or a share's root stands whole.
std::string NombreDeCarpeta(std::string ruta) {
  while (ruta.size() > 3 && ruta.back() == '\\') ruta.pop_back();
  const std::size_t barra = ruta.rfind('\\');
  return barra == std::string::npos || barra + 1 == ruta.size() ? ruta : ruta.substr(barra + 1);
}

}  // namespace

std::vector<TRectDiseno> LeerDiseno() {
  HINSTANCE instancia = GetModuleHandleW(nullptr);
  HRSRC recurso = FindResourceW(instancia, MAKEINTRESOURCEW(IDR_LAYOUT), RT_RCDATA);
  const auto* datos = static_cast<const WORD*>(LockResource(LoadResource(instancia, recurso)));
  std::vector<TRectDiseno> diseno;
  if (datos == nullptr) return diseno;
  for (DWORD i = 0; i < SizeofResource(instancia, recurso) / sizeof(WORD) / 5; ++i) {
    const WORD* fila = datos + i * 5;
    diseno.push_back({fila[0], fila[1], fila[2], fila[3], fila[4]});
  }
  return diseno;
}

// Beside the program, as a portable copy wants it where it can write there. An installed copy's
// folder is the installer's: a standard user can't write there, and a user who can (elevated, or
// in a folder given to the installer) must not leave pages that the uninstall would leave behind.
// Both then take the user's Documents folder.
std::string FicheroPorDefecto(const std::string& programa, const std::string& documentos) {
  constexpr char kNombre[] = "Favoritos.html";
  const std::string carpeta = programa.substr(0, programa.rfind('\\') + 1);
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
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND TformMenuPrincipal::Crear(HINSTANCE instancia, std::vector<std::string> elementos) {
  elementosIniciales_ = std::move(elementos);
  CreateDialogParamW(instancia, MAKEINTRESOURCEW(IDD_FORMMENUPRINCIPAL), nullptr, ProcedimientoDialogo,
                     reinterpret_cast<LPARAM>(this));
  if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_SHOWNORMAL);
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
    case kMensajeOrigenInicial:
      if (motivoInicial_) Mensaje(TipoMensaje::Error, *motivoInicial_);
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
      DestroyWindow(hwnd_);
      return TRUE;
    case WM_DESTROY:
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

  DeleteMenu(GetSystemMenu(hwnd_, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);

  KeepDialogManagerScalingOff(hwnd_);
  dpi_ = WindowDpi(hwnd_);
  puntosFuente_ = DialogFontPoints(GetModuleHandleW(nullptr), IDD_FORMMENUPRINCIPAL);
  LWEB.SetText(kDireccionWeb);
  // A folder the program was given opens the window already showing it; one that can't be a
  // source is told once the window is up, over it.
  if (!elementosIniciales_.empty()) {
    motivoInicial_ = MotivoOrigenInvalido(elementosIniciales_);
    if (motivoInicial_) {
      PostMessageW(hwnd_, kMensajeOrigenInicial, 0, 0);
    } else {
      MostrarOrigen(elementosIniciales_.front());
    }
  }
  Escalar(Colocacion::Centrada);
  CrearSugerencias();
  opAbrir.SetChecked(true);
  DragAcceptFiles(hwnd_, TRUE);
  FormCreate();
}

void TformMenuPrincipal::CambiarOrigen(const std::vector<std::string>& elementos) {
  std::optional<std::string> motivo;
  {
    CursorEspera espera(ocupado_);
    motivo = MotivoOrigenInvalido(elementos);
  }
  if (motivo) {
    Mensaje(TipoMensaje::Error, *motivo);
    return;
  }
  MostrarOrigen(elementos.front());
  Escalar(Colocacion::MismaEsquina);
}

// The folder's line and the title name it, whole, so that a glance (or a screen reader's first
// words) tells which Favorites the page will hold.
void TformMenuPrincipal::MostrarOrigen(const std::string& carpeta) {
  origen_ = FullPath(carpeta);
  LCarpeta.SetText(kEtiquetaCarpeta + *origen_);
  ShowWindow(LCarpeta.Handle(), SW_SHOWNA);
  Control(hwnd_).SetText(NombreDeCarpeta(*origen_) + " - " + kTitulo);
}

// Font, icons and every control for the window's DPI: the layout resource's pixels at 96 DPI,
// scaled. A window that moved to another monitor keeps the rectangle the system suggested.
void TformMenuPrincipal::Escalar(Colocacion colocacion) {
  // The dialog keeps the font its resource made, whose face the controls' fonts take.
  fuente_ = SetDialogFontForDpi(hwnd_, puntosFuente_, dpi_);

  // The window lets go of the earlier icons before they are destroyed.
  HINSTANCE instancia = GetModuleHandleW(nullptr);
  UniqueIcon grande = LoadIconAtSize(instancia, L"MAINICON", SystemMetricForDpi(SM_CXICON, dpi_));
  UniqueIcon pequeno = LoadIconAtSize(instancia, L"MAINICON", SystemMetricForDpi(SM_CXSMICON, dpi_));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(grande.Get()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pequeno.Get()));
  iconoGrande_ = std::move(grande);
  iconoPequeno_ = std::move(pequeno);

  const std::vector<TRectDiseno> diseno = LeerDiseno();
  const Medidas medidas = Medir(diseno, dpi_, fuente_.Get());
  const RECT& area = medidas.area;
  // The window is placed at the centre of the screen, as it always was.
  const RECT pantalla = ScreenRect();
  const unsigned generacion = ++generacion_;
  if (colocacion != Colocacion::Sugerida) {
    SetClientSize(hwnd_, area.right, area.bottom, colocacion == Colocacion::Centrada ? &pantalla : nullptr,
                  [&] { return generacion == generacion_; });
    if (generacion != generacion_) return;  // placed on another monitor's scale, and laid out for it there
  }
  for (const TRectDiseno& r : diseno) {
    if (r.id == 0) continue;
    HWND control = GetDlgItem(hwnd_, r.id);
    RECT rect = ScaleRectForDpi(r.izquierda, r.arriba, r.ancho, r.alto, dpi_);
    if (r.id == IDC_LCARPETA) {
      rect = medidas.carpeta;
    } else {
      OffsetRect(&rect, 0, medidas.desplazamiento);
    }
    if (control == Label1.Handle() || control == Label2.Handle() || control == LWEB.Handle()) {
      AjustarAlTexto(control, area, rect);
    }
    MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The client area and the folder's line at `dpi`, with `fuente` that DPI's font: the folder's
// line takes every line its path needs, and the rest moves down by that and its gap.
TformMenuPrincipal::Medidas TformMenuPrincipal::Medir(const std::vector<TRectDiseno>& diseno, UINT dpi, HFONT fuente) const {
  Medidas medidas;
  for (const TRectDiseno& r : diseno) {
    if (r.id == 0) medidas.area = ScaleRectForDpi(0, 0, r.ancho, r.alto, dpi);
    if (r.id == IDC_LCARPETA) medidas.carpeta = ScaleRectForDpi(r.izquierda, r.arriba, r.ancho, r.alto, dpi);
  }
  if (origen_) {
    RECT& carpeta = medidas.carpeta;
    const SIZE medida = TextExtent(LCarpeta.Handle(), fuente, LCarpeta.WideText(), kWrappedText, carpeta.right - carpeta.left);
    carpeta.bottom = std::max(carpeta.bottom, carpeta.top + medida.cy);
    medidas.desplazamiento = carpeta.bottom;
    medidas.area.bottom += medidas.desplazamiento;
  }
  return medidas;
}

// Windows asks, before a move to a monitor of another scale, what size the window will want
// there: its own layout's at that scale, in that scale's frame, rather than a linear guess.
SIZE TformMenuPrincipal::TamanoA(UINT dpi) const {
  const UniqueFont fuente = DialogFontForDpi(hwnd_, puntosFuente_, dpi);
  const Medidas medidas = Medir(LeerDiseno(), dpi, fuente.Get());
  return FrameSizeForClient(hwnd_, medidas.area.right, medidas.area.bottom, dpi);
}

// A bitmap face such as "MS Sans Serif" comes in a few sizes only, which don't grow exactly with
// the scale: a label whose text is wider or taller than its scaled place (by a pixel, at 125 or
// 150 %) grows to hold it, away from the side it is aligned to, and stays inside the client
// area. A static control would otherwise wrap its last word out of sight, or cut its last row.
void TformMenuPrincipal::AjustarAlTexto(HWND etiqueta, const RECT& area, RECT& rect) const {
  const SIZE medida = TextExtent(etiqueta, fuente_.Get(), Control(etiqueta).WideText(), DT_SINGLELINE | DT_NOPREFIX);
  const LONG ancho = std::max(rect.right - rect.left, medida.cx);
  const LONG alto = std::max(rect.bottom - rect.top, medida.cy);
  if ((GetWindowLongPtrW(etiqueta, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT) {
    rect.left = rect.right - ancho;
  } else {
    rect.right = rect.left + ancho;
  }
  rect.bottom = rect.top + alto;
  OffsetRect(&rect, std::min<LONG>(0, area.right - rect.right), std::min<LONG>(0, area.bottom - rect.bottom));
}

void TformMenuPrincipal::AlCambiarDpi(UINT dpi, const RECT& sugerido) {
  dpi_ = dpi;
  SetWindowPos(hwnd_, nullptr, sugerido.left, sugerido.top, sugerido.right - sugerido.left, sugerido.bottom - sugerido.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  Escalar(Colocacion::Sugerida);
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

bool TformMenuPrincipal::AlPonerCursor(HWND bajo) {
  if (ocupado_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
  }
  if (bajo != LWEB.Handle()) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void TformMenuPrincipal::FormCreate() { txtFichero.SetText(FicheroPorDefecto(RutaPrograma(), DocumentsFolder())); }

void TformMenuPrincipal::bSeleccionarClick() {
  if (dlGuardar.Execute(hwnd_)) txtFichero.SetText(dlGuardar.FileName());
}

void TformMenuPrincipal::Button2Click() {
  CursorEspera espera(ocupado_);
  ExportarFavoritos(*this, origen_);
}

void TformMenuPrincipal::LWEBClick2() { Abrir(hwnd_, LWEB.Text()); }

void TformMenuPrincipal::bSalirClick() { DestroyWindow(hwnd_); }

bool TformMenuPrincipal::AbrirFichero(const std::string& fichero) { return Abrir(hwnd_, fichero); }
