// The whole export without a window: registry, walk, order, page bytes, save and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/textos.h"
#include "ui/Textos.h"
#include "support/fixture.h"

namespace {

// Runs the export against real folders and a sandboxed registry, with a recording window standing
// in for the user. Each test points the registry at its favorites folder before exporting, since
// the export is handed only the window. The window supplies the output path and afterwards holds
// the messages shown and the number of times focus was asked for, so a test can compare the file's
// bytes and what the user was told.
bool Export(RecordingWindow& window) { return Exportar(window) == TResultadoExportacion::Guardada; }

TEST(Generate, WritesTheWorkedExampleByteForByte) {
  const std::string root = NewTestFolder();
  // A second folder keeps the page out of the tree being exported.
  const std::string out = NewTestFolder() + "\\Favoritos.html";
  PutFile(root + "\\Buscador.url", Shortcut("http://buscador.example/"));
  MakeFolder(root + "\\News");
  PutFile(root + "\\News\\Diario.url", Shortcut("http://diario.example/?a=1&b=2"));
  MakeFolder(root + "\\News\\Local");
  PutFile(root + "\\News\\Local\\Barrio.url", Shortcut("http://barrio.example/"));
  // A space sorts before a backslash, so comparing whole paths as plain text would put this folder
  // between "News" and "News\Local"; the page must still nest Local inside News.
  MakeFolder(root + "\\News Sites");
  MakeFolder(root + "\\Viajes");
  // With no URL key the link is expected to read "no path", and the ampersand in the name to come
  // out as an entity.
  PutFile(root + "\\Viajes\\Música & más.url", "[InternetShortcut]\r\n");
  UserRegistrySandbox registry;
  registry.SetFavorites(root);

  RecordingWindow window(out);
  EXPECT_TRUE(Export(window));
  // A blank line goes before each folder heading and another after each folder's closing tag,
  // hence two between sibling folders but one between the ends of Local and News.
  EXPECT_EQ(ReadWholeFile(out), ExpectedPage({
                                    "    <DT><A HREF=\"http://buscador.example/\">Buscador</A><BR>",
                                    "",
                                    "    <DT><H3>News</H3>",
                                    "    <DL><P>",
                                    "        <DT><A HREF=\"http://diario.example/?a=1&amp;b=2\">Diario</A><BR>",
                                    "",
                                    "        <DT><H3>Local</H3>",
                                    "        <DL><P>",
                                    "            <DT><A HREF=\"http://barrio.example/\">Barrio</A><BR>",
                                    "        </DL><P>",
                                    "",
                                    "    </DL><P>",
                                    "",
                                    "",
                                    "    <DT><H3>News Sites</H3>",
                                    "    <DL><P>",
                                    "    </DL><P>",
                                    "",
                                    "",
                                    "    <DT><H3>Viajes</H3>",
                                    "    <DL><P>",
                                    "        <DT><A HREF=\"no path\">Música &amp; más</A><BR>",
                                    "    </DL><P>",
                                    "",
                                }));
  // Asserted, since the lines below index the first message.
  ASSERT_EQ(window.mensajes.size(), 1u);
  EXPECT_EQ(window.mensajes[0].first, TTipoMensaje::Informacion);
  EXPECT_EQ(window.mensajes[0].second, std::string(kMsgExportada) + out);
  EXPECT_EQ(window.enfoques, 0);
}

TEST(Generate, EmptyFolderGivesTheEmptyPage) {
  UserRegistrySandbox registry;
  registry.SetFavorites(NewTestFolder());
  // The path is read back from the window below, as the test keeps no copy.
  RecordingWindow window(NewTestFolder() + "\\empty.html");
  EXPECT_TRUE(Export(window));
  EXPECT_EQ(ReadWholeFile(window.fichero), ExpectedPage({}));
}

TEST(Generate, NameThatCannotBeCreatedIsReportedAndFocused) {
  UserRegistrySandbox registry;
  registry.SetFavorites(NewTestFolder());
  // The "missing" folder is never created, so the file has nowhere to go.
  RecordingWindow window(NewTestFolder() + "\\missing\\page.html");
  EXPECT_FALSE(Export(window));
  ASSERT_EQ(window.mensajes.size(), 1u);
  EXPECT_EQ(window.mensajes[0].first, TTipoMensaje::Error);
  // The text names both the file and its folder, the path cut at its last backslash:
  // "T\missing\page.html" gives "T\missing".
  EXPECT_EQ(window.mensajes[0].second, MsgNombreIncorrecto("No se puede crear el fichero \"" + window.fichero +
                                                            "\": no existe la carpeta \"" +
                                                            window.fichero.substr(0, window.fichero.rfind('\\')) + "\"."));
  // A failure puts the focus back once, where a successful export leaves it alone.
  EXPECT_EQ(window.enfoques, 1);
}

}  // namespace
