/*
 * Checks that a high score row leaves the program as one mailto link with subject and body. The
 * fixture writes the settings and information files, and SendEntry combines the row with the
 * counter and contact link from them and the country from a callback. The link passes through a
 * real LinkFilter to a recording opener, where the tests read it.
 */
#include "highscores/HighScoreMail.h"

#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "tests/web/WebTestFolders.h"
#include "web/LinkFilter.h"

namespace zd {
namespace {

class HighScoreMailTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so mail already exists when the files are first written; it
  // has to read them when it sends.
  void SetUp() override {
    test::WebTestFolders::write(folders.informationFile(),
                                "[Email]\nmain=mailto:author@zorvane-dice.example\n");
    test::WebTestFolders::write(folders.settingsFile(), "[Log]\ncounter=42\n[Warnings]\nweb=1\n");
  }

  // The order of these members matters: the later ones are initialised from the earlier ones, mail
  // from nearly all of them.
  test::WebTestFolders folders;
  SettingsStore store;
  test::RecordingLinkOpener desktop;
  LinkFilter filter{folders.programFileFolder(), desktop};
  std::string country = "Sweden";
  HighScoreMail mail{{store, folders.settingsFile(), folders.informationFile(), filter,
                      [this] { return country; }, "Version 4.1"}};
};

TEST_F(HighScoreMailTest, TheRowGoesAsSubjectAndBodyToTheContactLink) {
  mail.SendEntry("Zed", 512, "1234-567-8901");
  ASSERT_EQ(desktop.opened.size(), 1u);
  // Commas become %2C, blanks %20, the slash %2F and the colon %3A; double blanks in the row text
  // are kept.
  EXPECT_EQ(desktop.opened[0],
            "mailto:author@zorvane-dice.example"
            "?subject=Zed%2C%20Sweden%2C%20512%20p%20%201234-567-8901%20%20Version%204.1"
            "%20-%20Zorvane%20Dice%20Highscore"
            "&body=Zed%2C%20Sweden%2C%20512%20p%20%201234-567-8901%20%20Version%204.1"
            "%2C%20Platform%20Windows%2095%2F98%2C%20Counter%3A%2042");
}

TEST_F(HighScoreMailTest, CountryCounterAndLinkAreReadAtTheMomentOfSending) {
  mail.SendEntry("A", 1, "0-0-0");
  country = "Norway";
  test::WebTestFolders::write(folders.settingsFile(), "[Log]\ncounter=43\n");
  test::WebTestFolders::write(folders.informationFile(), "[Email]\nmain=mailto:new@example\n");
  mail.SendEntry("A", 1, "0-0-0");
  ASSERT_EQ(desktop.opened.size(), 2u);
  EXPECT_NE(desktop.opened[0].find("Sweden"), std::string::npos);
  EXPECT_NE(desktop.opened[0].find("Counter%3A%2042"), std::string::npos);
  // rfind with position 0 matches only at the start of the link.
  EXPECT_EQ(desktop.opened[1].rfind("mailto:new@example?subject=A%2C%20Norway%2C%201%20p", 0), 0u);
  EXPECT_NE(desktop.opened[1].find("Counter%3A%2043"), std::string::npos);
}

TEST_F(HighScoreMailTest, AMissingCounterEndsTheBodyWithItsLabel) {
  test::WebTestFolders::write(folders.settingsFile(), "[Warnings]\nweb=1\n");
  mail.SendEntry("A", 1, "0-0-0");
  ASSERT_EQ(desktop.opened.size(), 1u);
  const std::string& link = desktop.opened[0];
  // These 13 characters are the label with its encoded colon and blank, so no number and no other
  // text follows.
  EXPECT_EQ(link.substr(link.size() - 13), "Counter%3A%20");
}

TEST_F(HighScoreMailTest, AnEmptyContactLinkSendsNothing) {
  test::WebTestFolders::write(folders.informationFile(), "[Email]\nmain=\n");
  mail.SendEntry("A", 1, "0-0-0");
  EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(HighScoreMailTest, ANameFromAnOlderInstallationGoesAsUtf8) {
  // The single byte F6 is ö in the Windows Western code page and must become the two UTF-8 bytes
  // C3 B6 before it is encoded.
  mail.SendEntry("J\xF6rg", 7, "1-2-3");
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_NE(desktop.opened[0].find("?subject=J%C3%B6rg%2C%20"), std::string::npos);
}

}  // namespace
}  // namespace zd
