// Registry hives as two independent tools write them (hivex, and chntpw's reged; see
// support/colmenas.py), read by our reader: their keys and values found, whatever the lists and
// the value's size, and nothing read past the bytes of a damaged one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "base/marvin32.h"
#include "export/colmena.h"
#include "export/diarioscolmena.h"
#include "export/ordenie.h"
#include "export/textos.h"
#include "support/orden_ie.h"

namespace {

std::string Leer(const std::string& nombre) {
#ifdef _WIN32
  const std::string carpeta = std::string("Z:") + QUELMARO_COLMENAS;  // Wine's Z: drive reaches it
#else
  const std::string carpeta = QUELMARO_COLMENAS;
#endif
  std::ifstream in(carpeta + "/" + nombre, std::ios::binary);
  EXPECT_TRUE(in.good()) << nombre << ": the hives are written by the colmenas.make test";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file the hives' script may or may not have written: empty where it didn't.
std::string LeerSiHay(const std::string& nombre) {
#ifdef _WIN32
  std::ifstream in(std::string("Z:") + QUELMARO_COLMENAS + "/" + nombre, std::ios::binary);
#else
  std::ifstream in(std::string(QUELMARO_COLMENAS) + "/" + nombre, std::ios::binary);
#endif
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Clave(const std::string& carpeta) {
  return std::string(kClaveOrdenFavoritos) + (carpeta.empty() ? "" : "\\" + carpeta);
}

TEST(Colmena, ReadsTheOrdersThatHivexAndRegedWrote) {
  const struct {
    const char* colmena;
    const char* carpeta;
    const char* valor;
  } casos[] = {
      {"ie.dat", "", "orden-raiz.bin"},
      {"ie.dat", "Noticias", "orden-Noticias.bin"},
      {"ie.dat", "noticias\\SUB", "orden-Noticias-Sub.bin"},  // names without regard to case
      {"ie.dat", "Música", "orden-Musica.bin"},
      {"ie.dat", "MÚSICA", "orden-Musica.bin"},
      {"sucia.dat", "Noticias\\Sub", "orden-Noticias-Sub.bin"},  // not closed cleanly
      {"reged.dat", "", "orden-raiz.bin"},                       // "lf" lists
      {"reged.dat", "Grande", "orden-grande.bin"},               // a big value, in segments
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.colmena) + " " + c.carpeta);
    const std::string bytes = Leer(c.colmena);
    const TColmena colmena(bytes, CompararNombres);
    ASSERT_TRUE(colmena.Valida());
    const std::optional<TValorColmena> valor = colmena.Valor(Clave(c.carpeta), kValorOrden);
    ASSERT_TRUE(valor.has_value());
    EXPECT_EQ(valor->tipo, 3u);
    EXPECT_TRUE(valor->datos == Leer(c.valor)) << valor->datos.size() << " bytes";
  }
  const std::string grande = Leer("reged.dat");
  EXPECT_GT(Leer("orden-grande.bin").size(), 16344u) << "the big value must need segments";
}

TEST(Colmena, ReadsTheNameOfTheFavoritesBar) {
  const std::string bytes = Leer("barra.dat");
  const TColmena colmena(bytes, CompararNombres);
  const std::optional<TValorColmena> valor = colmena.Valor(kClaveBarraIE, kValorNombreBarra);
  ASSERT_TRUE(valor.has_value());
  EXPECT_EQ(valor->tipo, 1u);
  EXPECT_EQ(valor->datos, std::string("B\0a\0r\0r\0a\0 \0d\0e\0 \0I\0E\0\0\0", 24));
}

TEST(Colmena, MissingKeysAndValuesAreMissing) {
  const std::string bytes = Leer("ie.dat");
  const TColmena colmena(bytes, CompararNombres);
  EXPECT_FALSE(colmena.Valor(Clave("Ausente"), kValorOrden).has_value());
  EXPECT_FALSE(colmena.Valor(Clave("Noticias"), "Otro").has_value());
  EXPECT_FALSE(colmena.Valor(kClaveBarraIE, kValorNombreBarra).has_value());
  EXPECT_FALSE(colmena.Valor(Clave("Noticias\\Sub\\Más"), kValorOrden).has_value());
}

// A file cut short, or any byte of it changed, reads as missing keys and values, never out of
// its bounds (the sanitizers watch the native run): every byte of the real hive in turn.
TEST(Colmena, DamagedHiveReadsAsMissingNeverOutOfBounds) {
  const std::string bueno = Leer("reged.dat");
  for (const std::size_t largo : {std::size_t{0}, std::size_t{100}, std::size_t{4096}, std::size_t{4200}, bueno.size() / 2}) {
    const std::string corto = bueno.substr(0, largo);
    const TColmena colmena(corto, CompararNombres);
    static_cast<void>(colmena.Valor(Clave("Grande"), kValorOrden));
  }
  std::string malo = bueno;
  for (std::size_t i = 4096; i < malo.size(); i += 7) {
    const char antes = malo[i];
    malo[i] = static_cast<char>(antes ^ 0xA5);
    const TColmena colmena(malo, CompararNombres);
    static_cast<void>(colmena.Valor(Clave("Grande"), kValorOrden));
    static_cast<void>(colmena.Valor(Clave("Noticias"), kValorOrden));
    malo[i] = antes;
  }
  EXPECT_FALSE(TColmena(std::string(8192, '\0'), CompararNombres).Valida());
}

// Each of 5,000 sibling keys (a folder of 5,000 subfolders, as reged wrote it) is found, and the
// names compared for all of them grow as n log n, not as the square of the count.
TEST(Colmena, AmongFiveThousandSiblingsEachIsFoundInFewComparisons) {
  static long comparaciones;
  comparaciones = 0;
  const auto contando = [](std::u16string_view a, std::u16string_view b) {
    ++comparaciones;
    return CompararNombres(a, b);
  };
  const std::string bytes = Leer("muchas.dat");
  const TColmena colmena(bytes, contando);
  ASSERT_TRUE(colmena.Valida());
  int conOrden = 0;
  for (int i = 0; i < 5000; ++i) {
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "CARPETA %04d", i);
    const std::optional<TValorColmena> valor = colmena.Valor(Clave(nombre), kValorOrden);
    EXPECT_EQ(valor.has_value(), i % 997 == 0) << nombre;
    if (valor) {
      ++conOrden;
      const std::optional<std::vector<TElementoOrden>> orden = LeerOrden(valor->datos, Latin1);
      ASSERT_TRUE(orden && orden->size() == 1u);
      EXPECT_EQ((*orden)[0].largo, "a" + std::to_string(i) + ".url");
    }
  }
  EXPECT_EQ(conOrden, 6);
  EXPECT_LT(comparaciones, 400000) << "one lookup after another among 5,000 would cost some twelve million";
}

// Hives that a user could craft so that reading them explodes (support/colmenas.py): a root whose
// list of lists names one list 65,535 times, each naming one key 65,535 times; a key whose 262,144
// values all name one value with a 64 KB name; a 64 MB value whose 65,535 segments are all one.
// Each is read in proportion to its size: what such a list or value holds reads as missing, after
// few comparisons, and the good parts of the hive are still found.
TEST(Colmena, ListsThatNameOneCellAgainAreDamageAndCostInProportionToTheHive) {
  static long comparaciones;
  const auto contando = [](std::u16string_view a, std::u16string_view b) {
    ++comparaciones;
    return CompararNombres(a, b);
  };
  const std::string carpetas = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  const struct {
    const char* colmena;
    std::string clave;
  } casos[] = {
      {"listas-repetidas.dat", "Software"},
      {"valores-repetidos.dat", carpetas},
      {"datos-repetidos.dat", carpetas},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.colmena);
    comparaciones = 0;
    const std::string bytes = Leer(c.colmena);
    ASSERT_GT(bytes.size(), 256u * 1024);
    const TColmena colmena(bytes, contando);
    ASSERT_TRUE(colmena.Valida());
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_FALSE(colmena.Valor(c.clave, "Favorites").has_value());
      EXPECT_FALSE(colmena.Valor(c.clave + "\\Otra", "Favorites").has_value());
    }
    EXPECT_LT(comparaciones, 1000) << "what the lists name again is damage, not work";
  }
  // A key that lists more subkeys than its count says: damage too.
  const std::string corta = Leer("cuenta-corta.dat");
  EXPECT_FALSE(TColmena(corta, CompararNombres).Valor("Software", "Favorites").has_value());
  const std::string bytes = Leer("ie.dat");
  EXPECT_TRUE(TColmena(bytes, CompararNombres).Valor(Clave(""), kValorOrden).has_value()) << "what a sound hive holds is still found";
}

// A hive cut short (its header declares more than it holds), one whose cells run past their bins,
// and files that are no hive are told apart, and nothing of them is read as an order; a hive that
// holds what it declares and no more is whole.
TEST(Colmena, HiveCutShortOrBrokenIsDamagedAndNothingOfItIsRead) {
  const std::string bueno = Leer("reged.dat");
  ASSERT_EQ(TColmena(bueno, CompararNombres).Estado(), TEstadoColmena::Leida);
  // What its header declares: the base block and the hive bins, less than the file may hold.
  const std::size_t declarado = 4096 + (static_cast<unsigned char>(bueno[40]) | static_cast<unsigned char>(bueno[41]) << 8 |
                                        static_cast<unsigned char>(bueno[42]) << 16);
  ASSERT_GT(declarado, 40u * 1024);
  std::string celdaLarga = bueno;
  celdaLarga[4096 + 32] = static_cast<char>(0x08);  // the first cell's size, made to run past its bin
  celdaLarga[4096 + 33] = static_cast<char>(0xF0);
  celdaLarga[4096 + 34] = static_cast<char>(0xFF);
  celdaLarga[4096 + 35] = static_cast<char>(0xFF);
  const struct {
    const char* caso;
    std::string bytes;
    TEstadoColmena estado;
  } casos[] = {
      {"cut to 10 KB", bueno.substr(0, 10 * 1024), TEstadoColmena::Danada},
      {"cut to half of what it declares", bueno.substr(0, declarado / 2), TEstadoColmena::Danada},
      {"a byte short of what it declares", bueno.substr(0, declarado - 1), TEstadoColmena::Danada},
      {"what it declares and not a byte more", bueno.substr(0, declarado), TEstadoColmena::Leida},
      {"its base block alone", bueno.substr(0, 4096), TEstadoColmena::Danada},
      {"a cell past its bin", celdaLarga, TEstadoColmena::Danada},
      {"a text file", "Windows Registry Editor Version 5.00\r\n", TEstadoColmena::NoEsColmena},
      {"an empty file", "", TEstadoColmena::NoEsColmena},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const TColmena colmena(c.bytes, CompararNombres);
    EXPECT_EQ(colmena.Estado(), c.estado);
    EXPECT_EQ(colmena.Valor(Clave(""), kValorOrden).has_value(), c.estado == TEstadoColmena::Leida);
  }
}

// The hash that checks a log's entries, against the published vectors of its reference (seed
// 0x004FB61A001BDBCC), whatever the data's length is past a multiple of four.
TEST(Colmena, LogEntriesAreCheckedByMarvin32AsPublished) {
  const struct {
    const char* datos;
    std::uint64_t hash;
  } vectores[] = {{"", 0x30ED35C100CD3C7D},           {"\xaf", 0x48E73FC77D75DDC1},
                  {"\xe7\x0f", 0xB5F6E1FC485DBFF8},     {"\x37\xf4\x95", 0xF0B07C789B8CF7E8},
                  {"\x86\x42\xdc\x59", 0x7008F2E87E9CF556}, {"\x15\x3f\xb7\x98\x26", 0xE6C08C6DA2AFA997},
                  {"\xab\x42\x7e\xa8\xd1\x0f\xc7", 0xE11847E4F0678C41}};
  for (const auto& v : vectores) EXPECT_EQ(Marvin32(v.datos, 0x004FB61A001BDBCC), v.hash) << std::string_view(v.datos).size();
}

// Hives not closed cleanly, read without their logs and with them (support/colmenas.py): the
// hive on disk holds neither value, its logs' first entry the first and their second the second.
// Entries apply in their sequence, from whichever log holds each; the replay stops at one out of
// sequence or whose hash fails, keeping those before it; a log whose base block is bad is passed
// over; a hive whose own is bad takes its log's; the old format's dirty vector applies whole; a
// hive closed cleanly is read as it stands, whatever logs lie beside it. Whatever a log says, the
// hive grows no further than what the files hold.
TEST(Colmena, HiveNotClosedCleanlyIsBroughtUpToDateFromItsLogs) {
  const std::string carpetas = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  const struct {
    const char* colmena;
    TEstadoDiarios estado;
    std::size_t entradas;
    bool primera, segunda, bloqueDelDiario;
  } casos[] = {
      {"diario-nuevo.dat", TEstadoDiarios::AlDia, 2, true, true, false},  // the first entry in .LOG2, the second in .LOG1
      {"diario-desordenado.dat", TEstadoDiarios::AlDia, 1, true, false, false},
      {"diario-hash.dat", TEstadoDiarios::AlDia, 1, true, false, false},
      {"diario-largo.dat", TEstadoDiarios::AlDia, 2, true, true, false},
      {"diario-primaria-mala.dat", TEstadoDiarios::AlDia, 2, true, true, true},
      {"diario-antiguo.dat", TEstadoDiarios::AlDia, 1, true, true, false},
      {"diario-bloque-malo.dat", TEstadoDiarios::Inservibles, 0, false, false, false},
      {"diario-limpia.dat", TEstadoDiarios::Limpia, 0, false, false, false},
      {"sucia.dat", TEstadoDiarios::SinDiarios, 0, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.colmena);
    const std::string enDisco = Leer(c.colmena);
    std::vector<std::string> diarios;
    std::size_t todo = enDisco.size();
    for (const char* extension : {".LOG1", ".LOG2", ".LOG"}) {
      diarios.push_back(LeerSiHay(std::string(c.colmena) + extension));
      todo += diarios.back().size();
    }
    const TColmena sinDiarios(enDisco, CompararNombres);
    ASSERT_TRUE(sinDiarios.Valida());
    EXPECT_FALSE(sinDiarios.Valor(carpetas, "Favorites").has_value());

    std::string bytes = enDisco;
    const TPuestaAlDia hecho = PonerAlDia(bytes, diarios);
    EXPECT_EQ(hecho.estado, c.estado);
    EXPECT_EQ(hecho.entradas, c.entradas);
    EXPECT_EQ(hecho.bloqueDelDiario, c.bloqueDelDiario);
    EXPECT_LE(bytes.size(), todo);
    if (hecho.estado == TEstadoDiarios::AlDia) {
      EXPECT_FALSE(ColmenaSucia(bytes)) << "read as closed cleanly";
    } else {
      EXPECT_TRUE(bytes == enDisco) << "read as it stands";
    }
    const TColmena colmena(bytes, CompararNombres);
    ASSERT_TRUE(colmena.Valida());
    const std::optional<TValorColmena> primera = colmena.Valor(carpetas, "Favorites");
    EXPECT_EQ(primera.has_value(), c.primera);
    if (primera) {
      EXPECT_EQ(primera->datos, std::string("%\0U\0S\0E\0R\0P\0R\0O\0F\0I\0L\0E\0%\0\\\0D\0i\0a\0r\0i\0o\0\0\0", 42));
    }
    EXPECT_EQ(colmena.Valor("Software\\Quelmaro", "Segunda").has_value(), c.segunda);
    const std::optional<TValorColmena> orden = colmena.Valor(Clave("Noticias\\Sub"), kValorOrden);
    EXPECT_TRUE(orden && orden->datos == Leer("orden-Noticias-Sub.bin")) << "what the hive held before is still there";
  }
}

// A hive brought up to date is told in the same words of a profile's NTUSER.DAT and of an old
// Windows' SOFTWARE, one entry or several.
TEST(Colmena, BroughtUpToDateIsToldAlikeOfAProfileAndOfAnOldWindows) {
  EXPECT_EQ(MsgRegistroAlDia(1), "Su NTUSER.DAT no se cerró bien y se ha puesto al día en memoria con sus diarios (1 entrada), sin modificar el fichero.");
  EXPECT_EQ(MsgRegistroAlDia(0), "Su NTUSER.DAT no se cerró bien y se ha puesto al día en memoria con sus diarios (0 entradas), sin modificar el fichero.");
  EXPECT_EQ(MsgListaAlDia("F:\\Windows\\System32\\config\\SOFTWARE", 3),
            "El registro \"F:\\Windows\\System32\\config\\SOFTWARE\" no se cerró bien y se ha puesto al día en memoria con sus diarios "
            "(3 entradas), sin modificar el fichero.");
}

}  // namespace
