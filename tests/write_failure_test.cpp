// A write that runs out of room (this program runs under a small file size limit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/fixture.h"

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
