// Names and targets from every script: each favorite arrives, and the page says how it is encoded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/exportacion.h"
#include "base/utf8.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/cp1252.h"
#include "support/fixture.h"

namespace {

struct Arbol {
  const char* caso;
  std::vector<std::pair<std::string, std::string>> ficheros;  // path under the root, contents ("" = folder)
  std::vector<std::string> cuerpo;
  bool utf8;
};

TEST(Unicode, TreesWithNamesFromEveryScriptArriveWhole) {
  const Arbol arboles[] = {
      {"Greek, Cyrillic, CJK and an emoji outside the BMP",
       {{"Ελληνικά", ""}, {"Ελληνικά\\Αθήνα.url", Shortcut("http://athina.example/")},
        {"Русский", ""}, {"Русский\\Москва.url", Shortcut("http://moskva.example/")},
        {"日本語", ""}, {"日本語\\東京 & 大阪.url", Shortcut("http://tokyo.example/?a=1&b=2")},
        {"😀 Emoji.url", Shortcut("http://emoji.example/")}, {"Café.url", Shortcut("http://cafe.example/")}},
       {"    <DT><A HREF=\"http://cafe.example/\">Café</A><BR>",
        "    <DT><A HREF=\"http://emoji.example/\">😀 Emoji</A><BR>",
        "",
        "    <DT><H3>Ελληνικά</H3>",
        "    <DL><P>",
        "        <DT><A HREF=\"http://athina.example/\">Αθήνα</A><BR>",
        "    </DL><P>",
        "",
        "",
        "    <DT><H3>Русский</H3>",
        "    <DL><P>",
        "        <DT><A HREF=\"http://moskva.example/\">Москва</A><BR>",
        "    </DL><P>",
        "",
        "",
        "    <DT><H3>日本語</H3>",
        "    <DL><P>",
        "        <DT><A HREF=\"http://tokyo.example/?a=1&amp;b=2\">東京 &amp; 大阪</A><BR>",
        "    </DL><P>",
        ""},
       true},
      // Best fit would read "Ωmega" as "Omega": both folders keep their own contents.
      {"a name best fit would change, beside the name it would change to",
       {{"Omega", ""}, {"Omega\\latin.url", Shortcut("http://latin.example/")},
        {"Ωmega", ""}, {"Ωmega\\greek.url", Shortcut("http://greek.example/")}},
       {"",
        "    <DT><H3>Omega</H3>",
        "    <DL><P>",
        "        <DT><A HREF=\"http://latin.example/\">latin</A><BR>",
        "    </DL><P>",
        "",
        "",
        "    <DT><H3>Ωmega</H3>",
        "    <DL><P>",
        "        <DT><A HREF=\"http://greek.example/\">greek</A><BR>",
        "    </DL><P>",
        ""},
       true},
      // The plain section holds '?' where the target leaves the code page; the UTF-7 one holds it all.
      {"targets from the UTF-7 section",
       {{"w.url", "[InternetShortcut]\r\nURL=http://ex.example/?mega/??\r\n[InternetShortcut.W]\r\n"
                  "URL=http://ex.example/+A6k-mega/+ZeVnLA-\r\n"},
        {"x empty.url", "[InternetShortcut]\r\nURL=http://plain.example/\r\n[InternetShortcut.W]\r\nURL=\r\n"},
        {"y only.url", "[InternetShortcut.W]\r\nURL=http://w-only.example/+BBYEQwQ6-\r\n"},
        {"z none.url", "[InternetShortcut.W]\r\nIconIndex=0\r\n"}},
       {"    <DT><A HREF=\"http://ex.example/Ωmega/日本\">w</A><BR>",
        "    <DT><A HREF=\"http://plain.example/\">x empty</A><BR>",
        "    <DT><A HREF=\"http://w-only.example/Жук\">y only</A><BR>",
        "    <DT><A HREF=\"no path\">z none</A><BR>"},
       true},
      {"a UTF-7 target that fits the code page keeps the page in it",
       {{"a.url", "[InternetShortcut]\r\nURL=http://caf?.example/\r\n[InternetShortcut.W]\r\nURL=http://caf+AOk-.example/\r\n"}},
       {"    <DT><A HREF=\"http://café.example/\">a</A><BR>"},
       false},
  };
  for (const Arbol& arbol : arboles) {
    SCOPED_TRACE(arbol.caso);
    const std::string raiz = NewTestFolder();
    for (const auto& [ruta, contenido] : arbol.ficheros) {
      if (contenido.empty()) {
        MakeFolder(raiz + "\\" + ruta);
      } else {
        PutFile(raiz + "\\" + ruta, contenido);
      }
    }
    EXPECT_EQ(ExportFromRegistry(raiz), arbol.utf8 ? ExpectedUtf8Page(arbol.cuerpo) : ExpectedPage(arbol.cuerpo));
  }
}

TEST(Unicode, RootNamedOutsideTheCodePageIsFound) {
  const std::string raiz = NewTestFolder() + "\\Избранное ★";
  MakeFolder(raiz);
  PutFile(raiz + "\\Buscador.url", Shortcut("http://buscador.example/"));
  // Everything in the page fits code page 1252: only the root's own name lies outside it.
  EXPECT_EQ(ExportFromRegistry(raiz), ExpectedPage({"    <DT><A HREF=\"http://buscador.example/\">Buscador</A><BR>"}));
}

TEST(Unicode, PageIsSavedUnderExactlyTheNameGivenAtAnyLength) {
  const std::string carpeta = NewTestFolder();
  std::string larga = carpeta;
  while (larga.size() < 600) {
    larga += "\\Carpeta con un nombre largo Ω";
    MakeFolder(larga);
  }
  for (const std::string& nombre : {carpeta + "\\Página Ωmega 日本 😀.html", larga + "\\Favoritos.html"}) {
    SCOPED_TRACE(nombre);
    UserRegistrySandbox registro;
    registro.SetFavorites(NewTestFolder());
    RecordingWindow ventana(nombre);
    EXPECT_EQ(Exportar(ventana), TResultadoExportacion::Guardada);
    EXPECT_EQ(ReadWholeFile(nombre), ExpectedPage({}));
  }
  EXPECT_EQ(FilesIn(carpeta), (std::vector<std::string>{"Carpeta con un nombre largo Ω", "Página Ωmega 日本 😀.html"}));
}

// The order's stand-in for code page 1252 is the system's own, character for character.
TEST(Unicode, SystemCodePageOrdersAsThePortableStandIn) {
  ASSERT_EQ(GetACP(), 1252u);
  const AnsiCodePage sistema;
  const PaginaCodigos1252 portable;
  for (char32_t c = 0; c < 0x10000; ++c) {
    std::string a, b;
    const bool tiene = sistema.Bytes(c, a);
    ASSERT_EQ(tiene, portable.Bytes(c, b)) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(a, b) << std::hex << static_cast<unsigned>(c);
  }
  std::string bytes;
  EXPECT_FALSE(sistema.Bytes(0x1F600, bytes));
}

TEST(Unicode, PathsTakeTheirLongFormAndComeBackAsTheUserWroteThem) {
  const struct {
    std::string entrada, extendida, mostrada;
  } casos[] = {
      {"C:\\Fav\\a", "\\\\?\\C:\\Fav\\a", "C:\\Fav\\a"},
      {"C:\\Fav\\\\a", "\\\\?\\C:\\Fav\\a", "C:\\Fav\\a"},
      {"\\\\server\\share\\Favoritos", "\\\\?\\UNC\\server\\share\\Favoritos", "\\\\server\\share\\Favoritos"},
      {"\\\\?\\C:\\already.", "\\\\?\\C:\\already.", "C:\\already."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ExtendedPath(c.entrada), c.extendida) << c.entrada;
    EXPECT_EQ(ShownPath(c.extendida), c.mostrada) << c.entrada;
  }
}

// The folders above a path, nearest first, up to its drive's or share's root: deep or shallow, with
// a trailing separator or not; none above a root.
TEST(Unicode, FoldersAboveAPathReachItsRoot) {
  const struct {
    std::string ruta;
    std::vector<std::string> encima;
  } casos[] = {
      {"\\\\?\\C:\\a\\b\\c", {"\\\\?\\C:\\a\\b", "\\\\?\\C:\\a", "\\\\?\\C:\\"}},
      {"\\\\?\\C:\\a\\", {"\\\\?\\C:\\"}},
      {"\\\\?\\C:\\", {}},
      {"\\\\?\\UNC\\server\\share\\a\\b", {"\\\\?\\UNC\\server\\share\\a", "\\\\?\\UNC\\server\\share\\"}},
      {"\\\\?\\UNC\\server\\share", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(FoldersAbove(c.ruta), c.encima) << c.ruta;
}

// A device's name is that device however it is written; a name that only looks like one, or a
// folder of that name, is a file's.
TEST(Unicode, DeviceNamesInAnySpellingAndNamesThatOnlyLookLikeOne) {
  const struct {
    const char* ruta;
    const char* dispositivo;
  } casos[] = {
      {"nul", "nul"},
      {"C:/x/NUL.txt", "NUL"},
      {"C:\\x\\com1 .html", "com1"},
      {"C:\\x\\Lpt9", "Lpt9"},
      {"C:\\x\\aux.html.", "aux"},
      {"\\\\.\\COM1", "COM1"},
      {"C:\\x\\console.html", ""},
      {"C:\\x\\nula.html", ""},
      {"C:\\x\\com10.html", ""},
      {"C:\\x\\lpt.html", ""},
      {"C:\\con\\pagina.html", ""},
      {"C:\\x\\Favoritos.html", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(DeviceInPath(c.ruta), c.dispositivo) << c.ruta;
}

TEST(Unicode, TextRoundTripsEvenAnUnpairedSurrogate) {
  const std::wstring casos[] = {L"plain", L"Ωmega 日本", L"\xD83D\xDE00", std::wstring(1, wchar_t(0xD800)) + L"x",
                                std::wstring(1, wchar_t(0xDFFF))};
  for (const std::wstring& texto : casos) EXPECT_EQ(Wide(Utf8(texto)), texto);
  EXPECT_EQ(Utf8(L"\xD83D\xDE00"), "😀");
  EXPECT_EQ(ValidUtf8(Utf8(std::wstring(1, wchar_t(0xD800)))), "\xEF\xBF\xBD");
}

// The page goes out in the ANSI code page only when the system converts every character of it to
// its own bytes: compared here with the system's conversion of the whole text at once.
TEST(Unicode, TextIsInTheCodePageExactlyWhenTheSystemConvertsAllOfIt) {
  const auto sistema = [](const std::string& texto) -> std::optional<std::string> {
    const std::wstring ancho = Wide(texto);
    if (ancho.empty()) return std::string();
    BOOL sustituido = FALSE;
    const int tamano = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, ancho.data(), static_cast<int>(ancho.size()),
                                           nullptr, 0, nullptr, &sustituido);
    std::string bytes(static_cast<std::size_t>(tamano), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, ancho.data(), static_cast<int>(ancho.size()), bytes.data(), tamano,
                        nullptr, &sustituido);
    if (sustituido) return std::nullopt;
    return bytes;
  };
  std::string larga;  // accents far past any piece a conversion might work in
  for (int i = 0; i < 40000; ++i) larga += "é";
  const std::string casos[] = {"",
                               "plain <DT><A HREF=\"http://x/\">x</A>\r\n",
                               "Álbumes & Ñandú, 10 € «así»",
                               "a" + larga + "b" + larga,
                               "Москва",
                               "日本語のページ",
                               "😀 fuera",
                               "Ω",
                               Utf8(std::wstring(1, wchar_t(0xD800))) + "x"};
  for (const std::string& texto : casos) {
    EXPECT_EQ(ToAnsi(texto), sistema(texto)) << texto.substr(0, 40);
  }
}

// Names sort as Windows sorts them in the user's language, a key as long as the system makes it
// included: case and accents don't scatter them, and numbers go by their value. Each language its
// own: a Swede's "Ärende" after "Zoo", a Spaniard's before; a language Windows doesn't know (a
// user's registry may say anything) sorts as this machine's default.
TEST(Unicode, SortKeysOrderNamesAsTheUsersLanguage) {
  std::string tibetano;  // a character whose key is many bytes long: a key past a few kilobytes
  for (int i = 0; i < 400; ++i) tibetano += Utf8(L"\x0F77");
  const std::wstring espanol = SortLocale("es-ES");
  const std::pair<std::string, std::string> antes[] = {{"", "a"},
                                                        {"ayuntamiento", "Zaragoza"},
                                                        {"Álbumes", "Zoo"},
                                                        {"Ärende", "Zoo"},
                                                        {"Foto 2", "Foto 10"},
                                                        {"aa" + tibetano, "ZZ" + tibetano},
                                                        {tibetano + "a", tibetano + "B"}};
  for (const auto& [primero, despues] : antes) EXPECT_LT(SortKey(primero, espanol), SortKey(despues, espanol)) << primero.substr(0, 20);
  EXPECT_GT(SortKey(tibetano, espanol).size(), 4096u) << "the long key this case is for";

  EXPECT_GT(SortKey("Ärende", SortLocale("sv-SE")), SortKey("Zoo", SortLocale("sv-SE")));
  wchar_t maquina[LOCALE_NAME_MAX_LENGTH] = L"";
  ASSERT_GT(GetSystemDefaultLocaleName(maquina, LOCALE_NAME_MAX_LENGTH), 0);
  for (const char* ninguno : {"", "xx-NOPE", "es-ES\\..\\..", "%LOCALE%"}) {
    EXPECT_EQ(SortLocale(ninguno), maquina) << ninguno;
  }
}

}  // namespace
