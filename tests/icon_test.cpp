// A favorite's icon as a bookmark page carries it: real icon bytes, through the Windows Imaging
// Component, a 16 by 16 PNG with its transparency; what is no image gives nothing.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <optional>
#include <string>

#include "platform/com.h"
#include "platform/icon.h"
#include "support/fixture.h"

namespace {

// The PNG decoded again: its size, and the alpha of the pixels at (x, y).
struct Imagen {
  UINT ancho = 0, alto = 0;
  std::string bgra;
  unsigned Alfa(UINT x, UINT y) const { return static_cast<unsigned char>(bgra[(y * ancho + x) * 4 + 3]); }
};

std::optional<Imagen> Decodificar(const std::string& png) {
  IWICImagingFactory* fabrica = nullptr;
  IWICStream* flujo = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* cuadro = nullptr;
  IWICFormatConverter* conversor = nullptr;
  std::optional<Imagen> imagen;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&fabrica))) &&
      SUCCEEDED(fabrica->CreateStream(&flujo)) &&
      SUCCEEDED(flujo->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())), static_cast<DWORD>(png.size()))) &&
      SUCCEEDED(fabrica->CreateDecoderFromStream(flujo, &GUID_ContainerFormatPng, WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &cuadro)) && SUCCEEDED(fabrica->CreateFormatConverter(&conversor)) &&
      SUCCEEDED(conversor->Initialize(cuadro, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom))) {
    Imagen leida;
    conversor->GetSize(&leida.ancho, &leida.alto);
    leida.bgra.resize(static_cast<std::size_t>(leida.ancho) * leida.alto * 4);
    if (SUCCEEDED(conversor->CopyPixels(nullptr, leida.ancho * 4, static_cast<UINT>(leida.bgra.size()),
                                        reinterpret_cast<BYTE*>(leida.bgra.data())))) {
      imagen = leida;
    }
  }
  for (IUnknown* objeto : std::initializer_list<IUnknown*>{conversor, cuadro, decoder, flujo, fabrica}) {
    if (objeto != nullptr) objeto->Release();
  }
  return imagen;
}

// The program's own icon, a real one of several sizes with a transparent background.
TEST(Icono, RealIconBecomesA16By16PngKeepingItsTransparency) {
  const ComApartment com;
  const std::string ico = ReadWholeFile(SourceFile("resources\\quelmaro.ico"));
  ASSERT_GT(ico.size(), 1000u);
  const std::optional<std::string> png = IconAsPng16(ico);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
  const std::optional<Imagen> imagen = Decodificar(*png);
  ASSERT_TRUE(imagen.has_value());
  EXPECT_EQ(imagen->ancho, 16u);
  EXPECT_EQ(imagen->alto, 16u);
  EXPECT_EQ(imagen->Alfa(0, 0), 0u) << "a transparent corner";
  EXPECT_EQ(imagen->Alfa(8, 8), 255u) << "an opaque middle";

  // The PNG, as a favicon may be, is an image too.
  const std::optional<std::string> otra = IconAsPng16(*png);
  ASSERT_TRUE(otra.has_value());
  EXPECT_EQ(Decodificar(*otra)->ancho, 16u);
}

// `png` as an image of `formato`, by the Windows Imaging Component's own encoder.
std::string Codificar(const std::string& png, const GUID& formato) {
  IWICImagingFactory* fabrica = nullptr;
  IWICStream* entrada = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* cuadro = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* nuevo = nullptr;
  IStream* salida = nullptr;
  std::string bytes;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&fabrica))) &&
      SUCCEEDED(fabrica->CreateStream(&entrada)) &&
      SUCCEEDED(entrada->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())), static_cast<DWORD>(png.size()))) &&
      SUCCEEDED(fabrica->CreateDecoderFromStream(entrada, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &cuadro)) && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &salida)) &&
      SUCCEEDED(fabrica->CreateEncoder(formato, nullptr, &encoder)) && SUCCEEDED(encoder->Initialize(salida, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&nuevo, nullptr)) && SUCCEEDED(nuevo->Initialize(nullptr)) &&
      SUCCEEDED(nuevo->WriteSource(cuadro, nullptr)) && SUCCEEDED(nuevo->Commit()) && SUCCEEDED(encoder->Commit())) {
    HGLOBAL memoria = nullptr;
    GetHGlobalFromStream(salida, &memoria);
    const void* datos = GlobalLock(memoria);
    STATSTG estado{};
    salida->Stat(&estado, STATFLAG_NONAME);
    bytes.assign(static_cast<const char*>(datos), static_cast<std::size_t>(estado.cbSize.QuadPart));
    GlobalUnlock(memoria);
  }
  for (IUnknown* objeto : std::initializer_list<IUnknown*>{nuevo, encoder, salida, cuadro, decoder, entrada, fabrica}) {
    if (objeto != nullptr) objeto->Release();
  }
  return bytes;
}

// A favorite's icon is its user's file, read with more rights than his: only Windows' own ICO, PNG,
// GIF and BMP decoders, chosen by its first bytes, ever read it. The same picture as a JPEG or a
// TIFF, which other decoders of the system's would read, gives no icon.
TEST(Icono, OnlyWindowsOwnDecodersOfTheFourFormatsReadIt) {
  const ComApartment com;
  const std::optional<std::string> png = IconAsPng16(ReadWholeFile(SourceFile("resources\\quelmaro.ico")));
  ASSERT_TRUE(png.has_value());
  const struct {
    const char* formato;
    const GUID& guid;
    bool icono;
  } casos[] = {{"BMP", GUID_ContainerFormatBmp, true}, {"GIF", GUID_ContainerFormatGif, true},
               {"PNG", GUID_ContainerFormatPng, true}, {"JPEG", GUID_ContainerFormatJpeg, false},
               {"TIFF", GUID_ContainerFormatTiff, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formato);
    const std::string bytes = Codificar(*png, c.guid);
    ASSERT_GT(bytes.size(), 16u);
    const std::optional<std::string> icono = IconAsPng16(bytes);
    EXPECT_EQ(icono.has_value(), c.icono);
    if (icono) {
      EXPECT_EQ(Decodificar(*icono)->ancho, 16u);
    }
  }
}

TEST(Icono, WhatIsNoImageGivesNoIcon) {
  const ComApartment com;
  const std::string ico = ReadWholeFile(SourceFile("resources\\quelmaro.ico"));
  const std::string casos[] = {"", "<html><body>404</body></html>", std::string(5000, '\0'), ico.substr(0, 40),
                               std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x')};
  for (const std::string& bytes : casos) EXPECT_FALSE(IconAsPng16(bytes).has_value()) << bytes.size() << " bytes";
}

}  // namespace
