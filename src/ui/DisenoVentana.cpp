// The main window's layout: the resource's pixels at 96 DPI, scaled for the window's DPI, the
// folder's line as tall as its path needs, and the labels as wide as their texts.
#include <algorithm>

#include "platform/dpi.h"
#include "platform/window.h"
#include "resource.h"
#include "ui/UnidadMenuPrincipal.h"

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

// Font, icons and every control for the window's DPI: the layout resource's pixels at 96 DPI,
// scaled. A window that moved to another monitor keeps the rectangle the system suggested.
void TformMenuPrincipal::Escalar(TColocacion colocacion) {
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
  const TMedidas medidas = Medir(diseno, dpi_, fuente_.Get());
  const RECT& area = medidas.area;
  // The window is placed at the centre of the screen, as it always was.
  const RECT pantalla = ScreenRect();
  const unsigned generacion = ++generacion_;
  if (colocacion != TColocacion::Sugerida) {
    SetClientSize(hwnd_, area.right, area.bottom, colocacion == TColocacion::Centrada ? &pantalla : nullptr,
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
  RepaintAll(hwnd_);
}

// The client area and the folder's line at `dpi`, with `fuente` that DPI's font: the folder's
// line takes every line its path needs, and the rest moves down by that and its gap.
TformMenuPrincipal::TMedidas TformMenuPrincipal::Medir(const std::vector<TRectDiseno>& diseno, UINT dpi, HFONT fuente) const {
  TMedidas medidas;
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
  const TMedidas medidas = Medir(LeerDiseno(), dpi, fuente.Get());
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
  Escalar(TColocacion::Sugerida);
}

