// Message box.
#include "ui/CuadroMensaje.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/window.h"
#include "resource.h"

namespace {

constexpr int kMargen = 12;
constexpr int kLadoIcono = 32;
constexpr int kAnchoBoton = 75;
constexpr int kAltoBoton = 25;
// An edit control's wrapping, so that a long path without spaces breaks too.
constexpr UINT kFormatoTexto = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

struct Datos {
  TipoMensaje tipo;
  std::wstring texto;
};

SIZE MedirTexto(HWND control, const std::wstring& texto, int anchoMaximo) {
  HDC dc = GetDC(control);
  HGDIOBJ anterior = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, anchoMaximo, 0};
  DrawTextW(dc, texto.c_str(), static_cast<int>(texto.size()), &rect, kFormatoTexto | DT_CALCRECT);
  SelectObject(dc, anterior);
  ReleaseDC(control, dc);
  return SIZE{rect.right, std::max<LONG>(rect.bottom, 1)};
}

void Colocar(HWND dialogo, const Datos& datos) {
  HWND icono = GetDlgItem(dialogo, IDC_MENSAJE_ICONO);
  HWND texto = GetDlgItem(dialogo, IDC_MENSAJE_TEXTO);
  HWND boton = GetDlgItem(dialogo, IDOK);
  const SIZE medida = MedirTexto(texto, datos.texto, GetSystemMetrics(SM_CXSCREEN) / 2);
  const int izquierdaTexto = kMargen + kLadoIcono + kMargen;
  const int altoCuerpo = std::max<int>(kLadoIcono, medida.cy);
  const int ancho = std::max<int>(izquierdaTexto + medida.cx + kMargen, kAnchoBoton + 2 * kMargen);
  const int alto = kMargen + altoCuerpo + kMargen + kAltoBoton + kMargen;

  MoveWindow(icono, kMargen, kMargen, kLadoIcono, kLadoIcono, FALSE);
  MoveWindow(texto, izquierdaTexto, kMargen + (altoCuerpo - medida.cy) / 2, medida.cx, medida.cy, FALSE);
  MoveWindow(boton, (ancho - kAnchoBoton) / 2, kMargen + altoCuerpo + kMargen, kAnchoBoton, kAltoBoton, FALSE);
  CentreOnScreen(dialogo, ancho, alto);
}

INT_PTR CALLBACK Procedimiento(HWND dialogo, UINT mensaje, WPARAM wparam, LPARAM lparam) {
  switch (mensaje) {
    case WM_INITDIALOG: {
      const auto* datos = reinterpret_cast<const Datos*>(lparam);
      SetWindowLongPtrW(dialogo, DWLP_USER, lparam);
      const bool error = datos->tipo == TipoMensaje::Error;
      SetWindowTextW(dialogo, error ? L"Error" : L"Información");
      SendDlgItemMessageW(dialogo, IDC_MENSAJE_ICONO, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconW(nullptr, error ? IDI_ERROR : IDI_INFORMATION)), 0);
      Colocar(dialogo, *datos);
      MessageBeep(error ? MB_ICONHAND : MB_ICONASTERISK);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* datos = reinterpret_cast<const Datos*>(GetWindowLongPtrW(dialogo, DWLP_USER));
      auto* elemento = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (datos == nullptr || elemento->CtlID != IDC_MENSAJE_TEXTO) return FALSE;
      SetBkMode(elemento->hDC, TRANSPARENT);
      SetTextColor(elemento->hDC, GetSysColor(COLOR_BTNTEXT));
      RECT rect = elemento->rcItem;
      DrawTextW(elemento->hDC, datos->texto.c_str(), static_cast<int>(datos->texto.size()), &rect, kFormatoTexto);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialogo, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void MostrarCuadroMensaje(HWND propietario, TipoMensaje tipo, const std::string& texto) {
  Datos datos{tipo, Wide(texto)};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MENSAJE), propietario, Procedimiento,
                  reinterpret_cast<LPARAM>(&datos));
}
