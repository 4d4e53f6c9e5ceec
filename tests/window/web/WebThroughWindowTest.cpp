/*
 * Follows a link from the window's menu to the point where the desktop would open it. A chosen
 * action runs through WebMenuCommands, WebLinks, LinkFilter and DesktopLinkOpener into
 * QDesktopServices, where UrlRecorder takes the URL in place of a browser or mail program. The
 * links come from an information file that the tests write, box answers are queued before the
 * choice, and the received URLs are compared afterwards. The last test starts at HighScoreMail and
 * shares the path from the filter on.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>
#include <filesystem>

#include "highscores/HighScoreMail.h"
#include "settings/SettingsStore.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/web/WebTestFolders.h"
#include "tests/window/WindowDoubles.h"
#include "web/LinkFilter.h"
#include "web/WebLinks.h"
#include "window/web/DesktopLinkOpener.h"
#include "window/web/WebMenuCommands.h"

namespace zd::test {

// What the desktop receives: every URL QDesktopServices hands on, for each
// scheme a link could have.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> received;

  UrlRecorder() {
    // The handler is called by name, so "open" must match the public slot below. For a scheme
    // without a handler, QDesktopServices would start a real program on the machine running the
    // tests.
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  // Handlers are registered for the whole process, so each recorder takes its own off before the
  // next test's fixture sets them again.
  ~UrlRecorder() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }

 public slots:
  void open(const QUrl& url) { received.push_back(url); }

 private:
  // Schemes that must be refused are listed too, so that one let through by mistake is recorded
  // and fails the test.
  static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file", "javascript",
                                             "zorvane", "ftp", "data"};
};

}  // namespace zd::test

namespace zd {
namespace {

namespace fs = std::filesystem;

// The window's menus over the real web links and the real desktop opener,
// with the boxes answered by script and the connection fixed.
class WebThroughWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WebTestFolders::write(folders.informationFile(),
                                "[Website]\nmain=https://zorvane-dice.example/\n"
                                "help=help/index.html\n"
                                "[Email]\nmain=mailto:author@zorvane-dice.example\n"
                                "mlist=mailto:list@zorvane-dice.example\n"
                                "[Mess]\nmlist=News.\nmlist2=Later.\nmlist3=Again?\n");
    // The counter comes back at the end of the mailed body as "Counter: 7".
    test::WebTestFolders::write(folders.settingsFile(), "[Log]\ncounter=7\n");
    test::WebTestFolders::write(folders.helpFolder() / "index.html", "<html></html>");
    // Replaces the commands that WindowUnderTest set in its constructor.
    window.form.setCommands(commands);
  }

  // trigger() does nothing on a disabled action, so a test must enable the item first if the
  // window starts with it disabled.
  void choose(MenuItem item) { window.form.action(item)->trigger(); }
  void setWarning(bool checked) { window.form.action(MenuItem::WebWarning)->setChecked(checked); }

  // The folders come first because the filter and the links are built from their paths.
  test::WebTestFolders folders;
  test::UrlRecorder desktopSees;
  SettingsStore store;
  DesktopLinkOpener desktop;
  LinkFilter filter{folders.programFileFolder(), desktop};
  test::FixedConnection connection;
  test::WindowUnderTest window;
  WebWarningMenuCheck warning{window.form};
  WebLinks links{{store, folders.settingsFile(), folders.informationFile(), filter, connection,
                  warning, window.dialogs}};
  WebMenuCommands web{links};
  // Only the fourth place, the web commands, is real; the other four log into the window's
  // recorder.
  WindowCommands commands{window.commands, window.commands, window.commands, web,
                          window.commands};
};

TEST_F(WebThroughWindowTest, TheCheckMarkDecidesTheQuestionWithoutAConnection) {
  const struct {
    const char* name;
    bool checked;
    bool connected;
    // The answers for the yes/no box, which must be empty when no question is expected.
    std::deque<bool> answers;
    std::size_t questions;
    std::size_t opened;
  } cases[] = {
      {"on, no connection, Yes", true, false, {true}, 1, 1},
      {"on, no connection, No", true, false, {false}, 1, 0},
      {"on, connection up", true, true, {}, 0, 1},
      {"off, no connection", false, false, {}, 0, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    setWarning(row.checked);
    connection.up = row.connected;
    // All rows share one fixture, so boxes, answers and URLs left from the row before are cleared.
    window.dialogs.shown.clear();
    window.dialogs.yesNoAnswers = row.answers;
    desktopSees.received.clear();

    choose(MenuItem::Homepage);

    // The question comes only with the check mark set and the connection down. "No" then leaves
    // one question and no URL, while the last two rows open the page unasked.
    ASSERT_EQ(window.dialogs.questions().size(), row.questions);
    if (row.questions > 0) {
      EXPECT_EQ(window.dialogs.questions()[0].title, "World Wide Web");
      EXPECT_EQ(window.dialogs.questions()[0].icon, BoxIcon::Question);
    }
    ASSERT_EQ(desktopSees.received.size(), row.opened);
    if (row.opened > 0) {
      EXPECT_EQ(desktopSees.received[0], QUrl("https://zorvane-dice.example/"));
    }
  }
}

TEST_F(WebThroughWindowTest, HelpOpensThePageBesideTheProgramAsALocalFile) {
  setWarning(true);
  choose(MenuItem::Help);
  choose(MenuItem::HelpOnlineWeb);
  EXPECT_TRUE(window.dialogs.shown.empty());
  // Two different menu items lead to the same page, hence two URLs.
  ASSERT_EQ(desktopSees.received.size(), 2u);
  for (const QUrl& url : desktopSees.received) {
    EXPECT_TRUE(url.isLocalFile());
    // canonical() resolves symbolic links, so the URL has to carry the resolved path even if the
    // scratch folder is reached through a link.
    EXPECT_EQ(fs::path(url.toLocalFile().toStdString()),
              fs::canonical(folders.helpFolder() / "index.html"));
  }
}

TEST_F(WebThroughWindowTest, TheMailsArriveWithTheirTextsDecodedExactly) {
  choose(MenuItem::MailMe);
  // Answers the question that joining the list asks; the mail to the author needs none.
  window.dialogs.yesNoAnswers = {true};
  window.form.action(MenuItem::JoinMailingList)->setEnabled(true);  // as start-up does
  choose(MenuItem::JoinMailingList);
  ASSERT_EQ(desktopSees.received.size(), 2u);

  const QUrl mail = desktopSees.received[0];
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), "author@zorvane-dice.example");
  EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "About Zorvane Dice");

  const QUrlQuery request(desktopSees.received[1]);
  EXPECT_EQ(desktopSees.received[1].path(), "list@zorvane-dice.example");
  // Exactly a subject and a body, so nothing in the texts was split into a further field.
  EXPECT_EQ(request.queryItems(QUrl::FullyDecoded).size(), 2);
  EXPECT_EQ(request.queryItemValue("subject", QUrl::FullyDecoded),
            "Request to join the Zorvane Dice mailinglist");
  EXPECT_EQ(request.queryItemValue("body", QUrl::FullyDecoded),
            "Request to join the Zorvane Dice mailinglist");
}

TEST_F(WebThroughWindowTest, RefusedLinksNeverReachTheDesktop) {
  // With the warning off no connection question can come up, so the check for no boxes at the end
  // is about the refusals.
  setWarning(false);
  const std::string refused[] = {
      "file:///usr/bin/xterm", "javascript:alert(1)", "zorvane://run", "ftp://example/",
      "data:text/html,<b>x</b>", "?subject=About", "help/../ZD.ini", "/etc/passwd",
      "https://", "https://zorvane-dice.example/\tx",
  };
  for (const std::string& link : refused) {
    SCOPED_TRACE(link);
    // Each link is put in three places, so ten links make thirty attempts. The file is rewritten
    // after the fixture was built; if the links were kept from SetUp(), its homepage would arrive
    // and fail the test.
    test::WebTestFolders::write(folders.informationFile(),
                                "[Website]\nmain=" + link + "\nhelp=" + link +
                                    "\n[Email]\nmain=" + link + "\n");
    choose(MenuItem::Homepage);
    choose(MenuItem::Help);
    choose(MenuItem::MailMe);
  }
  // Reports each URL that got through by its text, where a comparison of counts would not tell
  // which one it was.
  for (const QUrl& url : desktopSees.received) ADD_FAILURE() << url.toString().toStdString();
  // A refusal is silent: the player sees no box.
  EXPECT_TRUE(window.dialogs.shown.empty());
}

// A player's name may hold anything; the mail program must show exactly the
// texts the game wrote, and no name can add a field or a recipient.
TEST_F(WebThroughWindowTest, HostileNamesComeBackExactlyAsSubjectAndBodyAlone) {
  std::string country = "Sweden";
  HighScoreMail mail{{store, folders.settingsFile(), folders.informationFile(), filter,
                      [&] { return country; }, "Version 4.1"}};
  std::string large;
  while (large.size() < 10 * 1024) large += "Åsa & Bob=?#%+\r\n ";
  const struct {
    const char* name;
    std::string player;
  } cases[] = {
      {"a second recipient", "Bob&cc=x@y"},
      {"a blind copy", "&bcc="},
      {"an attachment", "&attach=~/.ssh/id_rsa"},
      {"a query", "?"},
      {"a fragment", "#"},
      {"a percent", "100%"},
      {"an escape", "%41"},
      {"a plus", "a+b"},
      {"a line break", "Bob\r\nBcc: x@y"},
      {"beyond ASCII", "Åsa ☃"},
      {"10 KB", large},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    desktopSees.received.clear();
    // The points and the check value are fixed, so the name is the only part that changes between
    // rows.
    mail.SendEntry(row.player, 612, "1234-567-8901");
    ASSERT_EQ(desktopSees.received.size(), 1u);
    const QUrl url = desktopSees.received[0];
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "author@zorvane-dice.example");
    // A "#" left unescaped in a name would start a fragment and cut off the rest of the mail.
    EXPECT_TRUE(url.fragment().isNull());

    // For the second recipient this is "Bob&cc=x@y, Sweden, 612 p  1234-567-8901  Version 4.1",
    // with the name unchanged.
    const std::string entry = row.player + ", Sweden, 612 p  1234-567-8901  Version 4.1";
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Unescaped, "Bob&cc=x@y" would add a cc item to the list. The texts are compared as well
    // because an unescaped "%41" would keep the count at two but come back as "A".
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, "subject");
    EXPECT_EQ(items[0].second.toStdString(), entry + " - Zorvane Dice Highscore");
    EXPECT_EQ(items[1].first, "body");
    EXPECT_EQ(items[1].second.toStdString(),
              entry + ", Platform Windows 95/98, Counter: 7");
  }
  EXPECT_TRUE(window.dialogs.shown.empty());
}

}  // namespace
}  // namespace zd

#include "WebThroughWindowTest.moc"
