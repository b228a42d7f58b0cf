// Display scale checks and screenshots.
#include "support/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/dpi.h"
#include "platform/text.h"
#include "resource.h"
#include "ui/UnidadMenuPrincipal.h"

namespace {

// Measures without drawing: DT_CALCRECT only resizes the rectangle. The control's own font has to
// be selected first, because a fresh DC holds the system's default one, and the old font goes back
// before the DC is released. `width` matters to wrapped text alone; a single line sets its own
// right edge.
SIZE TextSize(HWND control, const std::wstring& text, UINT format, int width = 0) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{rect.right, rect.bottom};
}

// The extra character is room for the terminator GetWindowTextW writes. The second resize keeps
// just the characters copied, since the length asked for first may be more than the text needs; a
// control without text gives an empty string.
std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Stays all zeros when the control answers WM_GETFONT with null, so the callers' face and height
// checks fail instead of reading garbage.
LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// The low style bits of a static hold one number, not separate flags, so they are masked and
// compared whole. Icons and frames are statics too, and are left out here.
bool IsLabel(HWND control) {
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
  return lstrcmpiW(kind, L"Static") == 0 && (type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER);
}

// The room a control leaves its text: a button's edges, a check box's box and the gap after it.
SIZE RoomForText(HWND control, UINT dpi) {
  RECT client;
  GetClientRect(control, &client);
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if (lstrcmpiW(kind, L"Button") != 0) return SIZE{client.right, client.bottom};
  const int edge_x = SystemMetricForDpi(SM_CXEDGE, dpi), edge_y = SystemMetricForDpi(SM_CYEDGE, dpi);
  // A button's kind is also a number within its style. The check box gives up width only: its box
  // and a gap of 4 pixels at 96 DPI, 8 at 192.
  if ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    return SIZE{client.right - SystemMetricForDpi(SM_CXMENUCHECK, dpi) - ScaleForDpi(4, dpi), client.bottom};
  }
  return SIZE{client.right - 2 * edge_x, client.bottom - 2 * edge_y};
}

// Checks one line of text, so it doesn't suit text that wraps; ExpectMessageBoxAt measures that
// itself. A control with no text passes.
void ExpectTextFits(HWND control, UINT dpi) {
  const std::wstring text = TextOf(control);
  if (text.empty()) return;
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  const bool button = lstrcmpiW(kind, L"Button") == 0;
  // In a button the & before its shortcut letter takes no width; elsewhere & is measured as a
  // character.
  const SIZE need = TextSize(control, text, DT_SINGLELINE | (button ? 0u : UINT{DT_NOPREFIX}));
  const SIZE room = RoomForText(control, dpi);
  EXPECT_LE(need.cx, room.cx) << Utf8(text) << " at " << dpi;
  EXPECT_LE(need.cy, room.cy) << Utf8(text) << " at " << dpi;
}

// The CRC-32 that PNG asks for, lowest bit first, with the register inverted at the start and at
// the end.
std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch: 2 becomes 1, while 1 becomes 0xEDB88320.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Highest byte first, as PNG and the zlib checksum need: 300 goes out as 00 00 01 2C.
void Big(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// The length counts the data alone, but the CRC covers the type as well. Empty data still makes a
// whole chunk of 12 bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Big(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Big(png, Crc(body));
}

// RGB rows, top to bottom, as a PNG whose deflate stream stores them as they are.
std::string Png(int width, int height, const std::string& rgb) {
  std::string raw;
  // Each row starts with a filter byte, 0 for none, so a row 2 pixels wide takes 7 bytes. `rgb`
  // must hold width * height * 3 bytes.
  for (int y = 0; y < height; ++y) raw += '\0' + rgb.substr(static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3);
  std::string zlib = "\x78\x01";
  // A stored block's length has 16 bits, so 70000 bytes go as blocks of 65535 and 4465. Only the
  // last is flagged 1, which ends the stream.
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + n == raw.size() ? 1 : 0);
    // The length, low byte first, then its complement, which decoders compare: 4465 is 71 11, then
    // 8E EE.
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib += raw.substr(at, n);
  }
  // Adler-32 over the uncompressed bytes, filter bytes included. The sum of sums takes the high
  // half: a single zero byte gives 0x00010001.
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  Big(zlib, (b << 16) | a);
  std::string header;
  Big(header, static_cast<std::uint32_t>(width));
  Big(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zeros; without it the string would end after two bytes.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace

RECT ClientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // The rectangle is passed as its two corner points, from screen to parent coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectMainWindowAt(HWND window, UINT dpi) {
  const std::vector<TRectDiseno> layout = LeerDiseno();
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_EQ(layout.size(), 13u) << "twelve controls and the client area";
  // Negative because lfHeight then means the characters' height, not the cell's. MulDiv rounds: 11
  // pixels at 96 DPI, 16 at 144.
  const LONG height = -MulDiv(8, static_cast<int>(dpi), 72);  // the dialog resource's 8 points
  for (const TRectDiseno& r : layout) {
    SCOPED_TRACE("control " + std::to_string(r.id) + " at " + std::to_string(dpi) + " DPI");
    if (r.id == 0) {
      RECT client;
      GetClientRect(window, &client);
      EXPECT_EQ(client.right, ScaleForDpi(r.ancho, dpi));
      EXPECT_EQ(client.bottom, ScaleForDpi(r.alto, dpi));
      continue;
    }
    HWND control = GetDlgItem(window, r.id);
    const RECT scaled = ScaleRectForDpi(r.izquierda, r.arriba, r.ancho, r.alto, dpi);
    const RECT rect = ClientRectOf(control);
    const SIZE text = TextSize(control, TextOf(control), DT_SINGLELINE | DT_NOPREFIX);
    const LONG wide = scaled.right - scaled.left, high = scaled.bottom - scaled.top;
    if (IsLabel(control) && (text.cx > wide || text.cy > high)) {
      // A label whose text outgrows its scaled place grows just enough, beside that place.
      EXPECT_EQ(rect.right - rect.left, std::max(wide, text.cx));
      EXPECT_EQ(rect.bottom - rect.top, std::max(high, text.cy));
      RECT common;
      EXPECT_TRUE(IntersectRect(&common, &rect, &scaled));
    } else {
      EXPECT_TRUE(EqualRect(&rect, &scaled)) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom
                                             << " instead of " << scaled.left << "," << scaled.top << ","
                                             << scaled.right << "," << scaled.bottom;
    }
    RECT area, inside;
    GetClientRect(window, &area);
    // The intersection equals the control's rectangle only when no part of it sticks out.
    IntersectRect(&inside, &rect, &area);
    EXPECT_TRUE(EqualRect(&inside, &rect)) << "outside the client area";
    const LOGFONTW font = FontOf(control);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfHeight, height);
    if (r.id == IDC_TXTFICHERO) {
      // A path scrolls sideways in the file box; its lines must not be cut at the top or bottom.
      HDC dc = GetDC(control);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      SelectObject(dc, old);
      ReleaseDC(control, dc);
      RECT box;
      GetClientRect(control, &box);
      EXPECT_LE(metrics.tmHeight, box.bottom);
    } else {
      ExpectTextFits(control, dpi);
    }
  }
}

void ExpectMessageBoxAt(HWND box, UINT dpi, const std::string& text) {
  HWND button = GetDlgItem(box, IDOK);
  HWND label = GetDlgItem(box, IDC_MENSAJE_TEXTO);
  HWND icon = GetDlgItem(box, IDC_MENSAJE_ICONO);
  EXPECT_EQ(FontOf(button).lfHeight, -MulDiv(8, static_cast<int>(dpi), 72));
  EXPECT_STREQ(FontOf(label).lfFaceName, L"MS Sans Serif");
  ExpectTextFits(button, dpi);

  // The text box holds every line the text wraps into, in the box's own font.
  RECT room;
  GetClientRect(label, &room);
  // The width is fixed at the label's, so wrapping shows up as height.
  const SIZE need = TextSize(label, Wide(text), DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS, room.right);
  EXPECT_LE(need.cx, room.right);
  EXPECT_LE(need.cy, room.bottom);

  RECT picture;
  GetClientRect(icon, &picture);
  EXPECT_EQ(picture.right, ScaleForDpi(32, dpi));
  EXPECT_EQ(picture.bottom, ScaleForDpi(32, dpi));
  RECT client, text_box = ClientRectOf(label), button_box = ClientRectOf(button);
  GetClientRect(box, &client);
  EXPECT_LE(text_box.right, client.right);
  EXPECT_LE(button_box.bottom, client.bottom);
  EXPECT_LE(text_box.bottom, button_box.top);
}

void SaveScreenshot(HWND window, const std::string& name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Wine hands what was painted to the X server a moment later, while messages are looked at.
  for (int i = 0; i < 15; ++i) {
    // Takes paint messages alone, leaving input and timers queued for the test's own loop.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&message);
    Sleep(20);
  }
  RECT frame;
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  // GetDIBits needs the bitmap out of any DC.
  SelectObject(memory, old);
  BITMAPINFO info{};
  // The negative height asks for rows from the top down, the order Png expects. At 32 bits a
  // pixel, rows carry no padding.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bgra.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  std::string rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  // Windows gives blue, green, red and an unused byte; PNG wants red first and no fourth.
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    rgb += static_cast<char>(bgra[i + 2]);
    rgb += static_cast<char>(bgra[i + 1]);
    rgb += static_cast<char>(bgra[i]);
  }
  std::string folder = QUELMARO_SHOTS;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : folder) c = c == '/' ? '\\' : c;
  const std::string path = "Z:" + folder + "\\" + name;
  // The result is ignored, as the folder usually exists already; a real failure shows when the
  // file is created.
  CreateDirectoryW(Wide("Z:" + folder).c_str(), nullptr);
  // Written beside and moved into place: tests at other scales, at once, may save the same name.
  const std::string written_first = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  HANDLE file = CreateFileW(Wide(written_first).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << written_first;
  const std::string png = Png(width, height, rgb);
  DWORD written = 0;
  WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
  CloseHandle(file);
  EXPECT_TRUE(MoveFileExW(Wide(written_first).c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING)) << path;
}
