// Icons through the Windows Imaging Component.
#include "platform/icon.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <climits>
#include <string_view>

#include "platform/com.h"
#include "platform/handle.h"

namespace {

constexpr UINT kSide = 16;

// The frame to scale from: the smallest that is at least 16 by 16, else the largest.
bool ChooseFrame(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode** chosen) {
  UINT frames = 0;
  if (FAILED(decoder->GetFrameCount(&frames)) || frames == 0) return false;
  UINT best = 0, best_side = 0;
  bool best_large = false;
  for (UINT i = 0; i < frames && i < 64; ++i) {
    UniqueCom<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetFrame(i, frame.Put())) || FAILED(frame->GetSize(&width, &height))) continue;
    const UINT side = width < height ? width : height;
    const bool large = side >= kSide;
    if ((large && (!best_large || side < best_side)) || (!large && !best_large && side > best_side)) {
      best = i;
      best_side = side;
      best_large = large;
    }
  }
  return best_side > 0 && SUCCEEDED(decoder->GetFrame(best, chosen));
}

// Windows' own decoder for the format `bytes` say they are by their first bytes: ICO, PNG, GIF or
// BMP; none for any other. A favorite's icon is its user's file, read with more rights than his:
// no codec that happens to be installed (a camera's, a viewer's) is ever handed it.
const CLSID* OwnDecoder(std::string_view bytes) {
  const auto starts = [&](std::string_view signature) { return bytes.substr(0, signature.size()) == signature; };
  if (starts(std::string_view("\0\0\1\0", 4))) return &CLSID_WICIcoDecoder;
  if (starts("\x89PNG\r\n\x1a\n")) return &CLSID_WICPngDecoder;
  if (starts("GIF87a") || starts("GIF89a")) return &CLSID_WICGifDecoder;
  if (starts("BM")) return &CLSID_WICBmpDecoder;
  return nullptr;
}

}  // namespace

std::optional<std::string> IconAsPng16(std::string_view bytes) {
  const CLSID* own = OwnDecoder(bytes);
  if (own == nullptr || bytes.size() > UINT_MAX) return std::nullopt;
  const ComApartment com(COINIT_MULTITHREADED);  // for this call, on a thread that may have COM already
  UniqueCom<IWICImagingFactory> factory;
  UniqueCom<IWICStream> input;
  UniqueCom<IWICBitmapDecoder> decoder;
  UniqueCom<IWICBitmapFrameDecode> frame;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Put()))) ||
      FAILED(factory->CreateStream(input.Put())) ||
      FAILED(input->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<DWORD>(bytes.size()))) ||
      FAILED(CoCreateInstance(*own, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder, reinterpret_cast<void**>(decoder.Put()))) ||
      FAILED(decoder->Initialize(input.Get(), WICDecodeMetadataCacheOnDemand)) ||
      !ChooseFrame(decoder.Get(), frame.Put())) {
    return std::nullopt;
  }
  // Scaled with its alpha premultiplied, as filtering wants; written with it straight, as PNG keeps it.
  UniqueCom<IWICFormatConverter> premultiplied, straight;
  UniqueCom<IWICBitmapScaler> scaled;
  if (FAILED(factory->CreateFormatConverter(premultiplied.Put())) ||
      FAILED(premultiplied->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                         WICBitmapPaletteTypeCustom)) ||
      FAILED(factory->CreateBitmapScaler(scaled.Put())) ||
      FAILED(scaled->Initialize(premultiplied.Get(), kSide, kSide, WICBitmapInterpolationModeFant)) ||
      FAILED(factory->CreateFormatConverter(straight.Put())) ||
      FAILED(straight->Initialize(scaled.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                               WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  UniqueCom<IStream> output;
  UniqueCom<IWICBitmapEncoder> encoder;
  UniqueCom<IWICBitmapFrameEncode> png_frame;
  UniqueCom<IPropertyBag2> properties;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, output.Put())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) ||
      FAILED(encoder->Initialize(output.Get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(png_frame.Put(), properties.Put())) || FAILED(png_frame->Initialize(properties.Get())) ||
      FAILED(png_frame->SetSize(kSide, kSide)) || FAILED(png_frame->SetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat32bppBGRA || FAILED(png_frame->WriteSource(straight.Get(), nullptr)) ||
      FAILED(png_frame->Commit()) || FAILED(encoder->Commit())) {
    return std::nullopt;
  }
  HGLOBAL memory = nullptr;
  STATSTG status{};
  if (FAILED(GetHGlobalFromStream(output.Get(), &memory)) || FAILED(output->Stat(&status, STATFLAG_NONAME))) return std::nullopt;
  const auto* data = static_cast<const char*>(GlobalLock(memory));
  if (data == nullptr) return std::nullopt;
  std::string png(data, static_cast<std::size_t>(status.cbSize.QuadPart));
  GlobalUnlock(memory);
  return png;
}
