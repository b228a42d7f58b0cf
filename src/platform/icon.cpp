// Icons through the Windows Imaging Component.
#include "platform/icon.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <climits>

#include "platform/com.h"

namespace {

// One COM interface pointer, released once.
template <typename Interface>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }
  Interface** Put() { return &pointer_; }
  void** PutVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

constexpr UINT kLado = 16;

// The frame to scale from: the smallest that is at least 16 by 16, else the largest.
bool ElegirCuadro(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode** elegido) {
  UINT cuadros = 0;
  if (FAILED(decoder->GetFrameCount(&cuadros)) || cuadros == 0) return false;
  UINT mejor = 0, mejorLado = 0;
  bool mejorGrande = false;
  for (UINT i = 0; i < cuadros && i < 64; ++i) {
    Com<IWICBitmapFrameDecode> cuadro;
    UINT ancho = 0, alto = 0;
    if (FAILED(decoder->GetFrame(i, cuadro.Put())) || FAILED(cuadro->GetSize(&ancho, &alto))) continue;
    const UINT lado = ancho < alto ? ancho : alto;
    const bool grande = lado >= kLado;
    if ((grande && (!mejorGrande || lado < mejorLado)) || (!grande && !mejorGrande && lado > mejorLado)) {
      mejor = i;
      mejorLado = lado;
      mejorGrande = grande;
    }
  }
  return mejorLado > 0 && SUCCEEDED(decoder->GetFrame(mejor, elegido));
}

}  // namespace

std::optional<std::string> IconAsPng16(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > UINT_MAX) return std::nullopt;
  const ComApartment com(COINIT_MULTITHREADED);  // for this call, on a thread that may have COM already
  Com<IWICImagingFactory> fabrica;
  Com<IWICStream> entrada;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> cuadro;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, fabrica.PutVoid())) ||
      FAILED(fabrica->CreateStream(entrada.Put())) ||
      FAILED(entrada->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<DWORD>(bytes.size()))) ||
      FAILED(fabrica->CreateDecoderFromStream(entrada.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
      !ElegirCuadro(decoder.Get(), cuadro.Put())) {
    return std::nullopt;
  }
  // Scaled with its alpha premultiplied, as filtering wants; written with it straight, as PNG keeps it.
  Com<IWICFormatConverter> premultiplicado, recto;
  Com<IWICBitmapScaler> escalado;
  if (FAILED(fabrica->CreateFormatConverter(premultiplicado.Put())) ||
      FAILED(premultiplicado->Initialize(cuadro.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                         WICBitmapPaletteTypeCustom)) ||
      FAILED(fabrica->CreateBitmapScaler(escalado.Put())) ||
      FAILED(escalado->Initialize(premultiplicado.Get(), kLado, kLado, WICBitmapInterpolationModeFant)) ||
      FAILED(fabrica->CreateFormatConverter(recto.Put())) ||
      FAILED(recto->Initialize(escalado.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                               WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  Com<IStream> salida;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> cuadroPng;
  Com<IPropertyBag2> propiedades;
  WICPixelFormatGUID formato = GUID_WICPixelFormat32bppBGRA;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, salida.Put())) ||
      FAILED(fabrica->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) ||
      FAILED(encoder->Initialize(salida.Get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(cuadroPng.Put(), propiedades.Put())) || FAILED(cuadroPng->Initialize(propiedades.Get())) ||
      FAILED(cuadroPng->SetSize(kLado, kLado)) || FAILED(cuadroPng->SetPixelFormat(&formato)) ||
      formato != GUID_WICPixelFormat32bppBGRA || FAILED(cuadroPng->WriteSource(recto.Get(), nullptr)) ||
      FAILED(cuadroPng->Commit()) || FAILED(encoder->Commit())) {
    return std::nullopt;
  }
  HGLOBAL memoria = nullptr;
  STATSTG estado{};
  if (FAILED(GetHGlobalFromStream(salida.Get(), &memoria)) || FAILED(salida->Stat(&estado, STATFLAG_NONAME))) return std::nullopt;
  const auto* datos = static_cast<const char*>(GlobalLock(memoria));
  if (datos == nullptr) return std::nullopt;
  std::string png(datos, static_cast<std::size_t>(estado.cbSize.QuadPart));
  GlobalUnlock(memoria);
  return png;
}
