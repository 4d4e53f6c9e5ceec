/*
 * Tests which link texts the filter admits, the URL it makes of them, and that refused ones never
 * reach the desktop. The fixture builds a program folder whose help folder holds two proper pages
 * among entries that merely resemble pages. Web and mail links pass unchanged, while relative help
 * paths come back as file URLs. The tests ask admit for the verdict and open for the hand-over,
 * which a recording opener logs.
 */
#include "web/LinkFilter.h"

#include <gtest/gtest.h>

#include "tests/web/WebTestFolders.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class LinkFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WebTestFolders::write(folders.helpFolder() / "index.html", "<html></html>");
    test::WebTestFolders::write(folders.helpFolder() / "rules.html", "<html></html>");
    test::WebTestFolders::write(folders.helpFolder() / "notes.txt", "notes");
    // A directory with a page's suffix: the name alone must not be enough to admit it.
    fs::create_directories(folders.helpFolder() / "folder.html");
    test::WebTestFolders::write(folders.programFileFolder() / "outside.html", "<html></html>");
    test::WebTestFolders::write(folders.root() / "elsewhere" / "page.html", "<html></html>");
    // This link and the next lie inside the help folder by name but resolve outside it, so a check
    // of the path text alone would let them pass.
    fs::create_symlink(folders.root() / "elsewhere" / "page.html",
                       folders.helpFolder() / "escape.html");
    fs::create_directory_symlink(folders.root() / "elsewhere", folders.helpFolder() / "out");
  }

  // Members are built in declaration order, so the folders and the desktop must stand before the
  // filter that takes them. The filter exists before SetUp writes the pages, so it has to look at
  // the disk when it is asked.
  test::WebTestFolders folders;
  test::RecordingLinkOpener desktop;
  LinkFilter filter{folders.programFileFolder(), desktop};
};

TEST_F(LinkFilterTest, WebAndMailLinksPassAsTheyStand) {
  for (const std::string link :
       {"https://zorvane-dice.example/", "http://zorvane-dice.example/help/?a=b#c",
        "HTTPS://Zorvane-Dice.example", "mailto:author@zorvane-dice.example",
        "MAILTO:a@b?subject=x", "mailto:?subject=About%20Zorvane%20Dice"}) {
    SCOPED_TRACE(link);
    const auto admitted = filter.admit(link);
    ASSERT_TRUE(admitted.has_value());
    // The text comes back byte for byte; even an upper-case scheme is not lowered.
    EXPECT_EQ(admitted->url, link);
    EXPECT_FALSE(admitted->localPage);
  }
}

TEST_F(LinkFilterTest, AHelpPageOpensAsTheFileBesideTheProgram) {
  // The expected URL uses the canonical path, because the temporary directory may itself lie
  // behind a symbolic link.
  const fs::path page = fs::canonical(folders.helpFolder() / "rules.html");
  // Four spellings of one file. The last leaves the help folder and returns, so it is the resolved
  // place that counts, not the presence of "..".
  for (const std::string link : {"help/rules.html", "./help/rules.html", "help//rules.html",
                                 "help/../help/./rules.html"}) {
    SCOPED_TRACE(link);
    const auto admitted = filter.admit(link);
    ASSERT_TRUE(admitted.has_value());
    EXPECT_EQ(admitted->url, "file://" + page.string());
    EXPECT_TRUE(admitted->localPage);
  }
}

TEST_F(LinkFilterTest, APathNeedingEscapesIsWrittenAsAFileUrl) {
  test::WebTestFolders folders2;
  // Here the program folder's own name needs escaping: "a b%" becomes "a%20b%25" while the slashes
  // stay. A bare percent sign would read as the start of an escape.
  test::WebTestFolders::write(folders2.programFileFolder() / "a b%" / "help" / "index.html", "x");
  LinkFilter spaced(folders2.programFileFolder() / "a b%", desktop);
  const auto admitted = spaced.admit("help/index.html");
  ASSERT_TRUE(admitted.has_value());
  const std::string canonical = fs::canonical(folders2.programFileFolder()).string();
  EXPECT_EQ(admitted->url, "file://" + canonical + "/a%20b%25/help/index.html");
}

TEST_F(LinkFilterTest, EverythingElseIsRefused) {
  const struct {
    const char* name;
    // A std::string can carry the NUL of one row. Its length of 31 counts 29 characters up to the
    // slash, the NUL and the x; without it the text would end at the NUL and be an ordinary web
    // link.
    std::string link;
  } cases[] = {
      {"empty", ""},
      {"a file link to a launcher", "file:///usr/bin/xterm"},
      {"a file link to a help page", "file://" + (folders.helpFolder() / "index.html").string()},
      {"script", "javascript:alert(1)"},
      {"a custom scheme", "zorvane://run"},
      {"a scheme that looks like a drive", "C:help/index.html"},
      {"an empty mail link's query", "?subject=About%20Zorvane%20Dice"},
      {"http without a host", "https://"},
      {"http with an empty host", "https:///etc/passwd"},
      {"http without slashes", "http:evil.example"},
      {"a line break", "https://zorvane-dice.example/\r\nX-Header: 1"},
      {"a NUL byte", std::string("https://zorvane-dice.example/\0x", 31)},
      {"a tab in a help link", "help/\tindex.html"},
      {"an absolute path", (folders.helpFolder() / "index.html").string()},
      {"out of the help folder", "help/../outside.html"},
      {"far out of it", "help/../../elsewhere/page.html"},
      {"beside the help folder", "outside.html"},
      {"the help folder itself", "help"},
      {"a missing page", "help/missing.html"},
      {"not a page", "help/notes.txt"},
      {"a folder named like a page", "help/folder.html"},
      {"a symbolic link leading out", "help/escape.html"},
      {"through a linked folder", "help/out/page.html"},
      {"a fragment", "help/index.html#rules"},
      {"a backslash path", "help\\index.html"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(filter.admit(row.link).has_value()) << row.link;
    // open has to refuse on its own account as well; the check after the loop shows that no row
    // reached the desktop.
    EXPECT_FALSE(filter.open(row.link));
  }
  EXPECT_TRUE(desktop.opened.empty());
}

// The desktop receives the URL that admit produced, not the text passed in, so the relative help
// link arrives as an absolute file URL.
TEST_F(LinkFilterTest, OpenHandsTheAdmittedTextToTheDesktop) {
  EXPECT_TRUE(filter.open("https://zorvane-dice.example/"));
  EXPECT_TRUE(filter.open("help/index.html"));
  ASSERT_EQ(desktop.opened.size(), 2u);
  EXPECT_EQ(desktop.opened[0], "https://zorvane-dice.example/");
  EXPECT_EQ(desktop.opened[1], "file://" + fs::canonical(folders.helpFolder() / "index.html").string());
}

}  // namespace
}  // namespace zd
