/*
 * Runs the commands of WebLinks against settings, information and help files on disk, with doubles
 * for the boxes, the network, the warning switch and the desktop. A test writes the information
 * file, sets the doubles, calls a command, then compares the boxes shown with the links opened.
 * Links pass through a LinkFilter before they reach the recording desktop, so an empty list of
 * opened links can mean a No or a refusal; the boxes or a scripted Yes tell the two apart. The
 * doubles keep what they record, so tests that call several commands clear them in between or
 * expect the whole list.
 */
#include "web/WebLinks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsStore.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/web/WebTestFolders.h"
#include "web/LinkFilter.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::Box;

// The help entries are relative paths and lead to pages beside the program, while the other
// website entries are full addresses. Of the three [Mess] texts, mlist goes before the first
// question, mlist2 follows a No, and mlist3 replaces the question's text once a request is on
// record.
const char* const kInformation =
    "[Website]\n"
    "main=https://zorvane-dice.example/\n"
    "help=help/index.html\n"
    "top10=https://zorvane-dice.example/highscores/\n"
    "bg=https://zorvane-dice.example/backgrounds/\n"
    "whatsnew=help/whatsnew.html\n"
    "[Email]\n"
    "main=mailto:author@zorvane-dice.example\n"
    "mlist=mailto:list@zorvane-dice.example\n"
    "[Mess]\n"
    "mlist=News a few times a year.\n"
    "mlist2=Maybe another time.\n"
    "mlist3=You have already sent a request.\n";

// Answers from its own field, so a test switches the warning without rewriting the settings file.
class FixedWarning : public WebWarningCheck {
 public:
  bool checked = true;
  bool webWarningChecked() const override { return checked; }
};

class WebLinksTest : public ::testing::Test {
 protected:
  // The help pages must exist before page() is called, because fs::canonical throws for a path
  // that is not there.
  void SetUp() override {
    test::WebTestFolders::write(folders.informationFile(), kInformation);
    test::WebTestFolders::write(folders.settingsFile(), "[Warnings]\nweb=1\n");
    test::WebTestFolders::write(folders.helpFolder() / "index.html", "<html></html>");
    test::WebTestFolders::write(folders.helpFolder() / "whatsnew.html", "<html></html>");
  }

  // The expected link uses the canonical path, with symbolic links resolved, so a temporary folder
  // reached through one still compares equal.
  std::string page(const char* name) const {
    return "file://" + fs::canonical(folders.helpFolder() / name).string();
  }
  // The flag as saved on disk; empty while the key has not been written, as after SetUp.
  std::string mlist() {
    return store.GetINIValue("Warnings", "mlist", folders.settingsFile());
  }

  // Order matters here: filter and web are built from the members above them, and members are
  // constructed in the order they are declared.
  test::WebTestFolders folders;
  SettingsStore store;
  test::RecordingLinkOpener desktop;
  test::RecordingModalBoxes boxes;
  test::FixedConnection connection;
  FixedWarning warning;
  LinkFilter filter{folders.programFileFolder(), desktop};
  WebLinks web{{store, folders.settingsFile(), folders.informationFile(), filter, connection,
                warning, boxes}};
};

// A row without scripted answers expects no box. If one opened all the same, the double would
// answer No, and both the question count and the missing link would fail the row.
TEST_F(WebLinksTest, TheWarningAsksOnlyWithoutAConnection) {
  const struct {
    const char* name;
    bool checked;
    bool connected;
    std::deque<bool> answers;
    bool asks;
    bool opens;
  } cases[] = {
      {"warning on, no connection, Yes", true, false, {true}, true, true},
      {"warning on, no connection, No", true, false, {false}, true, false},
      {"warning on, connection up", true, true, {}, false, true},
      {"warning off, no connection", false, false, {}, false, true},
      {"warning off, connection up", false, true, {}, false, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    warning.checked = row.checked;
    connection.up = row.connected;
    // All rows share the fixture's doubles, so the counts and lists of the row before must go
    // first.
    connection.asked = 0;
    boxes.shown.clear();
    boxes.yesNoAnswers = row.answers;
    desktop.opened.clear();

    web.VisitHomepage();

    // The connection is queried once per visit, even in the rows where the warning is off.
    EXPECT_EQ(connection.asked, 1);
    // Stops the test on a wrong count, so that questions()[0] below is not read from an empty
    // list.
    ASSERT_EQ(boxes.questions().size(), row.asks ? 1u : 0u);
    if (row.asks) {
      const Box box = boxes.questions()[0];
      EXPECT_EQ(box.text, "Visit Zorvane Dice homepage?");
      EXPECT_EQ(box.title, "World Wide Web");
      EXPECT_EQ(box.icon, BoxIcon::Question);
    }
    EXPECT_EQ(desktop.opened,
              row.opens ? std::vector<std::string>{"https://zorvane-dice.example/"}
                        : std::vector<std::string>{});
  }
}

// The fixture starts with the warning on and the connection down, so each of these commands has to
// ask.
TEST_F(WebLinksTest, EachCommandOpensItsLinkAfterItsQuestion) {
  const struct {
    const char* name;
    void (WebLinks::*command)();
    const char* question;
    const char* link;
  } cases[] = {
      {"homepage", &WebLinks::VisitHomepage, "Visit Zorvane Dice homepage?",
       "https://zorvane-dice.example/"},
      {"backgrounds", &WebLinks::DownloadBackgrounds, "Visit Zorvane Dice homepage?",
       "https://zorvane-dice.example/backgrounds/"},
      {"high scores", &WebLinks::ViewHighScoreTables, "Visit Zorvane Dice homepage?",
       "https://zorvane-dice.example/highscores/"},
      {"help online", &WebLinks::HelpOnline, "Visit Zorvane Dice Help Online?",
       "https://zorvane-dice.example/help/"},
      {"what's new", &WebLinks::WhatsNew, "Visit Zorvane Dice Help Online?",
       "https://zorvane-dice.example/new/"},
  };
  // Help and what's new get web addresses here; with the relative paths of kInformation they would
  // open local pages without a question.
  test::WebTestFolders::write(folders.informationFile(),
                              "[Website]\nmain=https://zorvane-dice.example/\n"
                              "help=https://zorvane-dice.example/help/\n"
                              "top10=https://zorvane-dice.example/highscores/\n"
                              "bg=https://zorvane-dice.example/backgrounds/\n"
                              "whatsnew=https://zorvane-dice.example/new/\n");
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    boxes.shown.clear();
    boxes.yesNoAnswers = {true};
    desktop.opened.clear();
    (web.*row.command)();
    ASSERT_EQ(boxes.questions().size(), 1u);
    EXPECT_EQ(boxes.questions()[0].text, row.question);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{row.link});
  }
}

// No box appears although the warning is on and the connection is down: local pages need no
// network.
TEST_F(WebLinksTest, TheHelpPagesBesideTheProgramOpenWithoutAQuestion) {
  web.HelpOnline();
  web.WhatsNew();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{page("index.html"), page("whatsnew.html")}));
}

// The warning would ask in this state, so the absence of a box shows that a link is refused before
// the question. The cases are a file link as homepage, a help path that climbs out with "..", and
// a key that is absent.
TEST_F(WebLinksTest, ARefusedLinkAsksNothingAndOpensNothing) {
  test::WebTestFolders::write(folders.informationFile(),
                              "[Website]\nmain=file:///usr/bin/xterm\nhelp=help/../ZD.ini\n");
  web.VisitHomepage();
  web.HelpOnline();
  web.DownloadBackgrounds();  // missing key
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(desktop.opened.empty());
}

// The opened list is not cleared in between, so it holds the old address and then the new one; a
// link kept from the first call would show up twice.
TEST_F(WebLinksTest, TheLinksAreReadAgainForEveryCommand) {
  warning.checked = false;
  web.VisitHomepage();
  test::WebTestFolders::write(folders.informationFile(),
                              "[Website]\nmain=https://elsewhere.example/\n");
  web.VisitHomepage();
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://zorvane-dice.example/",
                                                      "https://elsewhere.example/"}));
}

// The subject is added to the address as a query, with spaces written as %20.
TEST_F(WebLinksTest, MailMeOpensTheContactLinkWithItsSubjectAndNoQuestion) {
  connection.up = false;
  web.MailMe();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(desktop.opened, std::vector<std::string>{
                                "mailto:author@zorvane-dice.example?subject=About%20Zorvane%20Dice"});
}

// MailMe asks nothing, so the scripted Yes is left for the mailing list question. The empty list
// therefore comes from the refused link, not from a No.
TEST_F(WebLinksTest, AMailLinkWithAQueryOfItsOwnOpensNothing) {
  test::WebTestFolders::write(folders.informationFile(),
                              "[Email]\nmain=mailto:x@y?attach=/etc/passwd\nmlist=mailto:x@y?cc=z@w\n");
  boxes.yesNoAnswers = {true};
  web.MailMe();
  web.JoinMailingList();
  EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(WebLinksTest, AnEmptyContactLinkOpensNothing) {
  test::WebTestFolders::write(folders.informationFile(), "[Email]\nmain=\n");
  web.MailMe();
  EXPECT_TRUE(desktop.opened.empty());
}

// Four calls in a row, linked by the mlist flag in the settings file: No leaves it unset, the
// first Yes sets it to 1, and from then on the question has another text and title.
TEST_F(WebLinksTest, TheMailingListFirstAnsweredNoThenYesThenAskedAgain) {
  const std::string request =
      "mailto:list@zorvane-dice.example"
      "?subject=Request%20to%20join%20the%20Zorvane%20Dice%20mailinglist"
      "&body=Request%20to%20join%20the%20Zorvane%20Dice%20mailinglist";

  boxes.yesNoAnswers = {false};
  web.JoinMailingList();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].kind, Box::Kind::YesNo);
  EXPECT_EQ(boxes.shown[0].text,
            "News a few times a year.\n\nDo you want to join the mailinglist now?");
  EXPECT_EQ(boxes.shown[0].title, "Join the mailinglist?");
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::Question);
  EXPECT_EQ(boxes.shown[1].kind, Box::Kind::Message);
  EXPECT_EQ(boxes.shown[1].text, "Maybe another time.");
  EXPECT_EQ(boxes.shown[1].title, "Mailinglist");
  EXPECT_EQ(boxes.shown[1].icon, BoxIcon::None);
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_EQ(mlist(), "");

  // A Yes shows no second box: the mail link opens and the flag is saved.
  boxes.shown.clear();
  boxes.yesNoAnswers = {true};
  web.JoinMailingList();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Join the mailinglist?");
  EXPECT_EQ(desktop.opened, std::vector<std::string>{request});
  EXPECT_EQ(mlist(), "1");

  // With the flag set, a No ends quietly, without the message that followed the first No.
  boxes.shown.clear();
  desktop.opened.clear();
  boxes.yesNoAnswers = {false};
  web.JoinMailingList();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "You have already sent a request.");
  EXPECT_EQ(boxes.shown[0].title, "Send request to join mailinglist?");
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::Question);
  EXPECT_TRUE(desktop.opened.empty());

  // A repeated request opens the same link again and leaves the flag at 1.
  boxes.shown.clear();
  boxes.yesNoAnswers = {true};
  web.JoinMailingList();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(desktop.opened, std::vector<std::string>{request});
  EXPECT_EQ(mlist(), "1");
}

// No answers are scripted, so each question gets No. Two boxes, question and message, mark the
// path for a first request; a single box marks the path for a request already sent.
TEST_F(WebLinksTest, AMailingListFlagThatIsNoNumberCountsAsNoRequestSent) {
  for (const char* flag : {"", "0", "abc", " 0 "}) {
    SCOPED_TRACE(flag);
    test::WebTestFolders::write(folders.settingsFile(), std::string("[Warnings]\nmlist=") + flag + "\n");
    boxes.shown.clear();
    web.JoinMailingList();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, "Join the mailinglist?");
  }
  // A number other than 1 counts as sent too.
  test::WebTestFolders::write(folders.settingsFile(), "[Warnings]\nmlist=2\n");
  boxes.shown.clear();
  web.JoinMailingList();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Send request to join mailinglist?");
}

// This information file has no [Email] section, so there is no link to open. The saved flag
// follows the Yes, not the opening of the mail.
TEST_F(WebLinksTest, TheFlagIsWrittenEvenWhenTheMailLinkIsRefused) {
  test::WebTestFolders::write(folders.informationFile(), "[Mess]\nmlist=x\n");
  boxes.yesNoAnswers = {true};
  web.JoinMailingList();
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_EQ(mlist(), "1");
}

// A folder under the file's name makes reading fail even for root, whom file permissions would not
// stop. The old file has to go first to free the name. An exception from a command would fail the
// test.
TEST_F(WebLinksTest, AnUnreadableInformationFileOpensNothingAndRaisesNothing) {
  fs::remove(folders.informationFile());
  fs::create_directory(folders.informationFile());
  warning.checked = false;
  web.VisitHomepage();
  web.MailMe();
  boxes.yesNoAnswers = {true};
  web.JoinMailingList();
  EXPECT_TRUE(desktop.opened.empty());
}

}  // namespace
}  // namespace zd
