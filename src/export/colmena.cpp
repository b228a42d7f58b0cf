// Registry hive reader.
#include "export/colmena.h"

#include <algorithm>

#include "base/utf8.h"

namespace {

constexpr std::size_t kBloqueBase = 4096;  // the base block; cell offsets count from its end
constexpr std::size_t kCabeceraClave = 76;
constexpr std::size_t kCabeceraValor = 20;
constexpr std::uint32_t kSinCelda = 0xFFFFFFFF;
constexpr std::size_t kSegmento = 16344;      // the most a big value's segment holds
constexpr std::size_t kValorMasGrande = 64u << 20;
constexpr std::uint16_t kNombreAsciiClave = 0x0020;
constexpr std::uint16_t kNombreAsciiValor = 0x0001;

bool Firma(std::string_view bytes, std::size_t en, const char (&firma)[3]) {
  return en + 2 <= bytes.size() && bytes[en] == firma[0] && bytes[en + 1] == firma[1];
}

}  // namespace

TColmena::TColmena(std::string_view bytes, MismoNombreFn mismoNombre) : bytes_(bytes), mismoNombre_(mismoNombre) {
  // The base block's size of the hive bins is not trusted: a hive not closed cleanly can hold bins
  // it doesn't count yet, and every cell is checked against the file itself.
  if (bytes_.size() < kBloqueBase + 32 || bytes_.substr(0, 4) != "regf" || U32(20) != 1) return;
  menor_ = U32(24);
  const std::uint32_t raiz = U32(36);
  const std::optional<Celda> celda = CeldaEn(raiz);
  if (celda && celda->tamano >= kCabeceraClave && Firma(bytes_, celda->inicio, "nk")) raiz_ = raiz;
}

std::uint32_t TColmena::U32(std::size_t en) const {
  if (en + 4 > bytes_.size()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[en + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

std::uint16_t TColmena::U16(std::size_t en) const {
  if (en + 2 > bytes_.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[en]) | static_cast<unsigned char>(bytes_[en + 1]) << 8);
}

// A cell's size counts itself, and is negative while the cell is in use; a free one, or one that
// runs past the hive bins, is no cell to read.
std::optional<TColmena::Celda> TColmena::CeldaEn(std::uint32_t desplazamiento) const {
  if (desplazamiento == kSinCelda || desplazamiento > bytes_.size() - kBloqueBase - 4) return std::nullopt;
  const std::size_t en = kBloqueBase + desplazamiento;
  const auto tamano = static_cast<std::int32_t>(U32(en));
  if (tamano >= 0 || tamano == INT32_MIN) return std::nullopt;
  const std::size_t total = static_cast<std::size_t>(-static_cast<std::int64_t>(tamano));
  if (total < 4 || total > bytes_.size() - en) return std::nullopt;
  return Celda{en + 4, total - 4};
}

bool TColmena::NombreEs(const Celda& celda, std::size_t desplazamiento, std::size_t largo, bool ascii,
                        std::u16string_view nombre) const {
  if (desplazamiento + largo > celda.tamano) return false;
  std::u16string guardado;
  const std::size_t inicio = celda.inicio + desplazamiento;
  if (ascii) {  // each byte a character of Latin-1, as the registry stores names it can
    for (std::size_t i = 0; i < largo; ++i) guardado += static_cast<char16_t>(static_cast<unsigned char>(bytes_[inicio + i]));
  } else {
    for (std::size_t i = 0; i + 1 < largo; i += 2) guardado += static_cast<char16_t>(U16(inicio + i));
  }
  return mismoNombre_(guardado, nombre);
}

// A list of keys in any of its forms: "lf" and "lh" (each with a hash), "li", and "ri", a list of
// such lists one level deep.
std::optional<std::uint32_t> TColmena::BuscarEnLista(std::uint32_t lista, std::u16string_view nombre, int profundidad) const {
  const std::optional<Celda> celda = CeldaEn(lista);
  if (!celda || celda->tamano < 4) return std::nullopt;
  const bool conHash = Firma(bytes_, celda->inicio, "lf") || Firma(bytes_, celda->inicio, "lh");
  const bool indice = Firma(bytes_, celda->inicio, "li");
  const bool raiz = Firma(bytes_, celda->inicio, "ri");
  if (!conHash && !indice && !(raiz && profundidad == 0)) return std::nullopt;
  const std::size_t paso = conHash ? 8 : 4;
  const std::size_t cuantos = std::min<std::size_t>(U16(celda->inicio + 2), (celda->tamano - 4) / paso);
  for (std::size_t i = 0; i < cuantos; ++i) {
    const std::uint32_t elemento = U32(celda->inicio + 4 + i * paso);
    if (raiz) {
      if (const std::optional<std::uint32_t> hallada = BuscarEnLista(elemento, nombre, profundidad + 1)) return hallada;
      continue;
    }
    const std::optional<Celda> clave = CeldaEn(elemento);
    if (!clave || clave->tamano < kCabeceraClave || !Firma(bytes_, clave->inicio, "nk")) continue;
    const bool ascii = (U16(clave->inicio + 2) & kNombreAsciiClave) != 0;
    if (NombreEs(*clave, kCabeceraClave, U16(clave->inicio + 72), ascii, nombre)) return elemento;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> TColmena::Subclave(std::uint32_t clave, std::u16string_view nombre) const {
  const std::optional<Celda> celda = CeldaEn(clave);
  if (!celda || celda->tamano < kCabeceraClave || U32(celda->inicio + 20) == 0) return std::nullopt;
  return BuscarEnLista(U32(celda->inicio + 28), nombre, 0);
}

// A value's bytes: in the value itself when they are four or fewer, in one cell, or (format 1.4
// and later) in segments of a big value's list.
std::optional<std::string> TColmena::Datos(std::uint32_t tamano, std::uint32_t desplazamiento) const {
  if ((tamano & 0x80000000u) != 0) {
    tamano &= 0x7FFFFFFFu;
    if (tamano > 4) return std::nullopt;
    std::string dentro;
    for (std::uint32_t i = 0; i < tamano; ++i) dentro += static_cast<char>((desplazamiento >> (8 * i)) & 0xFF);
    return dentro;
  }
  if (tamano == 0) return std::string();
  if (tamano > kValorMasGrande) return std::nullopt;
  const std::optional<Celda> celda = CeldaEn(desplazamiento);
  if (!celda) return std::nullopt;
  if (menor_ >= 4 && tamano > kSegmento && celda->tamano >= 8 && Firma(bytes_, celda->inicio, "db")) {
    const std::optional<Celda> lista = CeldaEn(U32(celda->inicio + 4));
    if (!lista) return std::nullopt;
    const std::size_t segmentos = std::min<std::size_t>(U16(celda->inicio + 2), lista->tamano / 4);
    std::string datos;
    for (std::size_t i = 0; i < segmentos && datos.size() < tamano; ++i) {
      const std::optional<Celda> segmento = CeldaEn(U32(lista->inicio + 4 * i));
      if (!segmento) return std::nullopt;
      const std::size_t toma = std::min({segmento->tamano, kSegmento, tamano - datos.size()});
      datos.append(bytes_.substr(segmento->inicio, toma));
    }
    if (datos.size() < tamano) return std::nullopt;
    return datos;
  }
  if (tamano > celda->tamano) return std::nullopt;
  return std::string(bytes_.substr(celda->inicio, tamano));
}

std::optional<TValorColmena> TColmena::Valor(std::string_view ruta, std::string_view nombre) const {
  if (!Valida()) return std::nullopt;
  std::uint32_t clave = raiz_;
  while (!ruta.empty()) {
    const std::size_t barra = ruta.find('\\');
    const std::string_view parte = ruta.substr(0, barra);
    ruta.remove_prefix(barra == std::string_view::npos ? ruta.size() : barra + 1);
    if (parte.empty()) continue;
    const std::optional<std::uint32_t> sub = Subclave(clave, Utf16Of(parte));
    if (!sub) return std::nullopt;
    clave = *sub;
  }
  const std::optional<Celda> celda = CeldaEn(clave);
  if (!celda || celda->tamano < kCabeceraClave) return std::nullopt;
  const std::optional<Celda> valores = CeldaEn(U32(celda->inicio + 40));
  if (!valores) return std::nullopt;
  const std::size_t cuantos = std::min<std::size_t>(U32(celda->inicio + 36), valores->tamano / 4);
  const std::u16string buscado = Utf16Of(nombre);
  for (std::size_t i = 0; i < cuantos; ++i) {
    const std::optional<Celda> valor = CeldaEn(U32(valores->inicio + 4 * i));
    if (!valor || valor->tamano < kCabeceraValor || !Firma(bytes_, valor->inicio, "vk")) continue;
    const bool ascii = (U16(valor->inicio + 16) & kNombreAsciiValor) != 0;
    if (!NombreEs(*valor, kCabeceraValor, U16(valor->inicio + 2), ascii, buscado)) continue;
    std::optional<std::string> datos = Datos(U32(valor->inicio + 4), U32(valor->inicio + 8));
    if (!datos) return std::nullopt;
    return TValorColmena{U32(valor->inicio + 12), std::move(*datos)};
  }
  return std::nullopt;
}
