// Message box.
#include "ui/CuadroMensaje.h"

#include <algorithm>

#include "export/textos.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/text.h"
#include "platform/window.h"
#include "resource.h"
#include "ui/Textos.h"

namespace {

constexpr int kMargen = 12;
constexpr int kLadoIcono = 32;
constexpr int kAnchoBoton = 75;
constexpr int kAltoBoton = 25;

// What each kind of box shows and sounds: its title, its icon and the system's sound for it.
struct TAspecto {
  const char* titulo;
  LPCWSTR icono;
  UINT sonido;
};
TAspecto AspectoDe(TTipoMensaje tipo) {
  switch (tipo) {
    case TTipoMensaje::Error: return {kTituloError, IDI_ERROR, MB_ICONHAND};
    case TTipoMensaje::Advertencia: return {kTituloAdvertencia, IDI_WARNING, MB_ICONEXCLAMATION};
    case TTipoMensaje::Informacion: break;
  }
  return {kTituloInformacion, IDI_INFORMATION, MB_ICONASTERISK};
}

// The box's buttons, left to right; a question's "No" is its default and its Esc.
struct TBotones {
  int ids[2];
  int cuantos;
};
constexpr TBotones kAceptar{{IDOK, 0}, 1};
constexpr TBotones kSiNo{{IDYES, IDNO}, 2};
constexpr int kEntreBotones = 6;

struct TDatos {
  TTipoMensaje tipo;
  std::wstring texto;
  TBotones botones;
  HWND propietario = nullptr;
  UINT dpi = kBaseDpi;
  int puntos = 0;  // the font size the dialog resource gives
  unsigned generacion = 0;  // counts the layouts, so that one laid out anew meanwhile wins
  UniqueFont fuente;
  UniqueIcon icono;
};

// The box's measures at `dpi`, with `fuente` that DPI's font: those above at 96 DPI, scaled; the
// text as large as it needs, up to half the screen's width.
struct TMedidas {
  SIZE texto;
  int izquierdaTexto, altoCuerpo, ancho, alto;
};
TMedidas Medir(HWND dialogo, const TDatos& datos, UINT dpi, HFONT fuente) {
  const auto px = [dpi](int pixeles) { return ScaleForDpi(pixeles, dpi); };
  TMedidas m{};
  m.texto = TextExtent(GetDlgItem(dialogo, IDC_MENSAJE_TEXTO), fuente, datos.texto, kWrappedText, GetSystemMetrics(SM_CXSCREEN) / 2);
  m.texto.cy = std::max<LONG>(m.texto.cy, 1);
  m.izquierdaTexto = px(kMargen) + px(kLadoIcono) + px(kMargen);
  m.altoCuerpo = std::max<int>(px(kLadoIcono), m.texto.cy);
  const int botones = datos.botones.cuantos * px(kAnchoBoton) + (datos.botones.cuantos - 1) * px(kEntreBotones);
  m.ancho = std::max<int>(m.izquierdaTexto + m.texto.cx + px(kMargen), botones + 2 * px(kMargen));
  m.alto = px(kMargen) + m.altoCuerpo + px(kMargen) + px(kAltoBoton) + px(kMargen);
  return m;
}

// Font, icon and layout for the box's DPI. Centred, as the system's box is, on its owner's
// monitor, in the part the taskbar leaves.
void Colocar(HWND dialogo, TDatos& datos, bool centrar) {
  const auto px = [&datos](int pixeles) { return ScaleForDpi(pixeles, datos.dpi); };
  datos.fuente = SetDialogFontForDpi(dialogo, datos.puntos, datos.dpi);
  UniqueIcon dibujo = LoadIconAtSize(nullptr, AspectoDe(datos.tipo).icono, px(kLadoIcono));
  SendDlgItemMessageW(dialogo, IDC_MENSAJE_ICONO, STM_SETICON, reinterpret_cast<WPARAM>(dibujo.Get()), 0);
  datos.icono = std::move(dibujo);

  const TMedidas m = Medir(dialogo, datos, datos.dpi, datos.fuente.Get());
  MoveWindow(GetDlgItem(dialogo, IDC_MENSAJE_ICONO), px(kMargen), px(kMargen), px(kLadoIcono), px(kLadoIcono), FALSE);
  MoveWindow(GetDlgItem(dialogo, IDC_MENSAJE_TEXTO), m.izquierdaTexto, px(kMargen) + (m.altoCuerpo - m.texto.cy) / 2,
             m.texto.cx, m.texto.cy, FALSE);
  const int fila = datos.botones.cuantos * px(kAnchoBoton) + (datos.botones.cuantos - 1) * px(kEntreBotones);
  for (int i = 0; i < datos.botones.cuantos; ++i) {
    MoveWindow(GetDlgItem(dialogo, datos.botones.ids[i]), (m.ancho - fila) / 2 + i * (px(kAnchoBoton) + px(kEntreBotones)),
               px(kMargen) + m.altoCuerpo + px(kMargen), px(kAnchoBoton), px(kAltoBoton), FALSE);
  }
  const RECT area = WorkAreaOf(datos.propietario);
  const unsigned generacion = ++datos.generacion;
  SetClientSize(dialogo, m.ancho, m.alto, centrar ? &area : nullptr, [&] { return generacion == datos.generacion; });
  RepaintAll(dialogo);
}

// The box as the system's own copies it on Ctrl+C: title, text and buttons between rules.
std::wstring TextoCopiado(HWND dialogo, const TDatos& datos) {
  const std::wstring regla = L"---------------------------\r\n";
  std::wstring botones;
  for (int i = 0; i < datos.botones.cuantos; ++i) {
    std::wstring boton = Control(GetDlgItem(dialogo, datos.botones.ids[i])).WideText();
    boton.erase(std::remove(boton.begin(), boton.end(), L'&'), boton.end());
    botones += boton + L"   ";
  }
  return regla + Control(dialogo).WideText() + L"\r\n" + regla + datos.texto + L"\r\n" + regla + botones + L"\r\n" + regla;
}

// Ctrl+C (or Ctrl+Insert) anywhere in the box, as in the system's: the keys reach the focused
// button, so the box's modal loop is watched for them.
HHOOK gFiltro = nullptr;
LRESULT CALLBACK FiltroTeclas(int codigo, WPARAM wparam, LPARAM lparam) {
  const auto* mensaje = reinterpret_cast<const MSG*>(lparam);
  if (codigo == MSGF_DIALOGBOX && mensaje->message == WM_KEYDOWN && (mensaje->wParam == 'C' || mensaje->wParam == VK_INSERT) &&
      GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    HWND caja = GetAncestor(mensaje->hwnd, GA_ROOT);
    if (GetDlgItem(caja, IDC_MENSAJE_TEXTO) != nullptr) {
      SendMessageW(caja, WM_COPY, 0, 0);
      return TRUE;
    }
  }
  return CallNextHookEx(gFiltro, codigo, wparam, lparam);
}

INT_PTR CALLBACK Procedimiento(HWND dialogo, UINT mensaje, WPARAM wparam, LPARAM lparam) {
  switch (mensaje) {
    case WM_INITDIALOG: {
      auto* datos = reinterpret_cast<TDatos*>(lparam);
      SetWindowLongPtrW(dialogo, DWLP_USER, lparam);
      const TAspecto aspecto = AspectoDe(datos->tipo);
      SetWindowTextW(dialogo, Wide(aspecto.titulo).c_str());
      // The text is the static's own, which screen readers, UI Automation and WM_GETTEXT read.
      SetDlgItemTextW(dialogo, IDC_MENSAJE_TEXTO, datos->texto.c_str());
      KeepDialogManagerScalingOff(dialogo);
      datos->dpi = WindowDpi(dialogo);
      datos->puntos = DialogFontPoints(GetModuleHandleW(nullptr), datos->botones.cuantos == 1 ? IDD_MENSAJE : IDD_PREGUNTA);
      Colocar(dialogo, *datos, true);
      MessageBeep(aspecto.sonido);
      // The default button, the last: "Aceptar", or a question's "No".
      SendMessageW(dialogo, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialogo, datos->botones.ids[datos->botones.cuantos - 1])), TRUE);
      return FALSE;
    }
    case WM_DPICHANGED: {
      auto* datos = reinterpret_cast<TDatos*>(GetWindowLongPtrW(dialogo, DWLP_USER));
      if (datos == nullptr) return FALSE;
      const auto* sugerido = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(dialogo, nullptr, sugerido->left, sugerido->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      datos->dpi = HIWORD(wparam);
      Colocar(dialogo, *datos, false);
      return TRUE;
    }
    case kGetDpiScaledSize: {  // the frame it will want on a monitor of another scale: its own layout's there
      const auto* datos = reinterpret_cast<const TDatos*>(GetWindowLongPtrW(dialogo, DWLP_USER));
      if (datos == nullptr) return FALSE;
      const UINT dpi = static_cast<UINT>(wparam);
      const UniqueFont fuente = DialogFontForDpi(dialogo, datos->puntos, dpi);
      const TMedidas m = Medir(dialogo, *datos, dpi, fuente.Get());
      *reinterpret_cast<SIZE*>(lparam) = FrameSizeForClient(dialogo, m.ancho, m.alto, dpi);
      SetWindowLongPtrW(dialogo, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_COPY: {
      const auto* datos = reinterpret_cast<const TDatos*>(GetWindowLongPtrW(dialogo, DWLP_USER));
      if (datos != nullptr) CopyToClipboard(dialogo, TextoCopiado(dialogo, *datos));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
        case IDYES:
        case IDNO: EndDialog(dialogo, LOWORD(wparam)); return TRUE;
        case IDCANCEL: {  // Esc and the close box: "Aceptar" in a message, "No" in a question
          const auto* datos = reinterpret_cast<const TDatos*>(GetWindowLongPtrW(dialogo, DWLP_USER));
          EndDialog(dialogo, datos != nullptr && datos->botones.cuantos == 2 ? IDNO : IDOK);
          return TRUE;
        }
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

int Mostrar(HWND propietario, TTipoMensaje tipo, const std::string& texto, const TBotones& botones) {
  TDatos datos{tipo, Wide(texto), botones, propietario, kBaseDpi, 0, 0, UniqueFont(), UniqueIcon()};
  HHOOK anterior = gFiltro;
  gFiltro = SetWindowsHookExW(WH_MSGFILTER, FiltroTeclas, nullptr, GetCurrentThreadId());
  const INT_PTR boton = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(botones.cuantos == 1 ? IDD_MENSAJE : IDD_PREGUNTA),
                                        propietario, Procedimiento, reinterpret_cast<LPARAM>(&datos));
  if (gFiltro != nullptr) UnhookWindowsHookEx(gFiltro);
  gFiltro = anterior;
  return static_cast<int>(boton);
}

class TDialogosReales final : public IDialogos {
 public:
  void Mensaje(HWND owner, TTipoMensaje tipo, const std::string& texto) override { MostrarCuadroMensaje(owner, tipo, texto); }
  void ErrorEstandar(HWND owner, const std::string& texto) override { ShowErrorReport(owner, kTitulo, texto); }
  bool Preguntar(HWND owner, const std::string& texto) override { return PreguntarCuadroMensaje(owner, texto); }
};

}  // namespace

IDialogos& DialogosDelSistema() {
  static TDialogosReales dialogos;
  return dialogos;
}

void MostrarCuadroMensaje(HWND propietario, TTipoMensaje tipo, const std::string& texto) {
  Mostrar(propietario, tipo, texto, kAceptar);
}

bool PreguntarCuadroMensaje(HWND propietario, const std::string& texto) {
  return Mostrar(propietario, TTipoMensaje::Advertencia, texto, kSiNo) == IDYES;
}
