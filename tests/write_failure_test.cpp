// A write that runs out of room (this program runs under a small file size limit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/explicacion.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "resource.h"
#include "support/fixture.h"
#include "support/ui_fixture.h"

namespace {

TEST(WriteFailure, LeavesTheEarlierPageAndNoTemporaryFile) {
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  const std::string earlier = "earlier page\r\n";
  PutFile(page, earlier);

  const std::string huge(4 * 1024 * 1024, 'x');  // far past the limit the test is run with
  try {
    static_cast<void>(SaveTextFile(page, huge));
    ADD_FAILURE() << "the write did not fail: is the file size limit in place?";
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  EXPECT_EQ(ReadWholeFile(page), earlier);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Favoritos.html"});
}

}  // namespace

namespace {

// In the window, a page that can't be written whole says so in its own error box, and whether the
// earlier page stays as it was, as the mode for scripts says it.
TEST_F(MainWindow, FailedWriteSaysWhatBecameOfTheEarlierPage) {
  const std::string root = NewTestFolder();
  // Every shortcut fits the limit; the page they make doesn't.
  for (int i = 0; i < 300; ++i) {
    PutFile(root + "\\s" + std::to_string(i) + ".url", Shortcut("http://grande.example/" + std::string(1000, 'q')));
  }
  UserRegistrySandbox registry;
  registry.SetFavorites(root);
  const std::string folder = NewTestFolder();
  const std::string page = folder + "\\Favoritos.html";
  PutFile(page, "earlier page\r\n");
  form.txtFichero.SetText(page);
  form.opAbrir.SetChecked(false);
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(IDC_BUTTON2, BN_CLICKED), reinterpret_cast<LPARAM>(form.Button2.Handle()));
  Pump();
  EXPECT_EQ(dialogs.cajas, (std::vector<Caja>{{"Error", ExplicarFallo(EWriteError(page, ERROR_DISK_FULL))}}));
  EXPECT_NE(dialogs.cajas.at(0).texto.find("sigue como estaba"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(page), "earlier page\r\n");
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Favoritos.html"});
}

}  // namespace
