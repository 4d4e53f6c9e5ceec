/*
 * These tests play the high score tables through the window itself: they click labels, trigger
 * menu items, script the dice and then compare what the labels show with what the ini file holds.
 * Each test builds its own TopTenWindow over a scratch folder, so files changed in one do not
 * reach another. The order inside a test matters: answers, dice and files have to be in place
 * before the click that uses them, because the click is handled before it returns. One test swaps
 * the recorded boxes for Qt's own, which block in their own event loop, and lets a timer answer
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPointer>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <type_traits>

#include "game/Categories.h"
#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "highscores/EntryCheck.h"
#include "highscores/GlobalTopTen.h"
#include "highscores/HighScoreMail.h"
#include "highscores/HighScoreTables.h"
#include "settings/SettingsStore.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedDice.h"
#include "tests/web/WebTestFolders.h"
#include "tests/window/WindowDoubles.h"
#include "tests/window/highscores/TopTenWindow.h"
#include "web/LinkFilter.h"
#include "window/ControllerCommands.h"
#include "tests/window/InertCommands.h"
#include "window/highscores/HighScoreMenuCommands.h"
#include "window/highscores/HighScoreTableView.h"
#include "window/QtModalBoxes.h"
#include "window/highscores/SendMenuCaptions.h"

namespace zd::test {
namespace {


// After start-up a global name's tool tip is the bare name; a refresh adds the points. The
// fixture's points fall by one per row from 890, so row 10 reads 890 - 9 = 881.
TEST(HighScoreWindow, ToolTipsAfterStartupAndAfterARefresh) {
  TopTenWindow w;
  EXPECT_EQ(w.row(TableLabel::LocalName, 1)->text(), "1. Player 1");
  EXPECT_EQ(w.row(TableLabel::LocalPoints, 10)->text(), "10");
  EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->toolTip(), "World 1");
  EXPECT_EQ(w.row(TableLabel::GlobalName, 10)->toolTip(), "World 10");
  EXPECT_TRUE(w.localShown());

  w.form.action(MenuItem::RefreshGlobal)->trigger();
  EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->toolTip(), "World 1 890");
  EXPECT_EQ(w.row(TableLabel::GlobalName, 10)->toolTip(), "World 10 881");
  EXPECT_TRUE(w.row(TableLabel::GlobalName, 1)->isVisible());
  EXPECT_FALSE(w.row(TableLabel::LocalName, 1)->isVisible());
  EXPECT_EQ(w.date()->text(), "May 21 1999");
  EXPECT_EQ(w.date()->toolTip(), "May 21 1999");

  // The date label is what the mouse finds there, and it shows its tool tip.
  QWidget* board = w.date()->parentWidget();
  EXPECT_EQ(board->childAt(w.date()->geometry().center()), w.date());
  // The event goes straight to the label, first with the position inside it and then the same
  // point on the screen. sendEvent returns after the label has handled it, so the tool tip text
  // can be read on the next line.
  QHelpEvent help(QEvent::ToolTip, w.date()->rect().center(), w.date()->mapToGlobal(w.date()->rect().center()));
  QCoreApplication::sendEvent(w.date(), &help);
  EXPECT_EQ(QToolTip::text(), "May 21 1999");
  QToolTip::hideText();

  w.click(w.form.label(BoardLabel::LocalWord));
  EXPECT_TRUE(w.localShown());
}

TEST(HighScoreWindow, AGamePlayedToTheNamePromptEntersItsRowMarkedUntilTheNextGamesSecondTurn) {
  TopTenWindow w;
  w.boxes.textAnswers.push_back("Ann & Bo");
  w.playGame();

  const std::string total = w.store.GetINIValue("Top10", "po1", w.ini);
  // The fixture's first place has 110 - 10 = 100 points, so the total has to be above that for the
  // new name to take row 1 and push Player 1 down to row 2.
  EXPECT_GT(std::stoi(total), 100);
  EXPECT_EQ(w.boxes.prompts(),
            std::vector<std::string>{"Enter your name:|You are Number One with " + total + " p!!|Kim"});
  EXPECT_NE(std::find(w.player.played.begin(), w.player.played.end(), "async top10.wav"), w.player.played.end());
  EXPECT_EQ(w.store.GetINIValue("Top10", "na1", w.ini), "Ann & Bo");
  EXPECT_EQ(w.store.GetINIValue("Top10", "na2", w.ini), "Player 1");
  EXPECT_EQ(w.row(TableLabel::LocalName, 1)->text(), "1. Ann & Bo");
  EXPECT_EQ(w.row(TableLabel::LocalPoints, 1)->text().toStdString(), total);
  // Qt reads a single & in a menu text as the mark of a shortcut key. The one in the name is
  // therefore doubled, while the one before the place number stays single and makes the digit the
  // key.
  EXPECT_EQ(w.form.sendItem(SendMenu::Actions, 1)->text().toStdString(), "  &1. Ann && Bo, " + total);
  EXPECT_EQ(w.form.sendItem(SendMenu::Popup, 1)->text().toStdString(), "  &1. Ann && Bo, " + total);
  EXPECT_EQ(w.form.sendItem(SendMenu::Popup, 2)->text(), "  &2. Player 1, 100");

  const auto bold = [&w] {
    return w.row(TableLabel::LocalName, 1)->font().bold() && w.row(TableLabel::LocalPoints, 1)->font().bold();
  };
  EXPECT_TRUE(bold());
  // The next game's first turn: two rolls keep the mark.
  w.dice.queue({1, 1, 2, 2, 3, 3});
  w.click(w.form.rollButton());
  w.dice.queue({4, 4, 5, 5, 6, 6});
  w.click(w.form.rollButton());
  EXPECT_TRUE(bold());
  // The first roll of its second turn takes it away.
  w.dice.queue({1, 2, 3, 4, 5, 6});
  // Booking ends the first turn and starts the timer whose roll opens the second. The dice are
  // queued before the click, and the wait lets that roll happen before the font is looked at.
  w.click(w.form.categoryLabel(CategoryId::Chance));
  w.awaitAutoRoll();
  EXPECT_FALSE(w.row(TableLabel::LocalName, 1)->font().bold());
  EXPECT_FALSE(w.row(TableLabel::LocalPoints, 1)->font().bold());
  EXPECT_TRUE(w.dice.exhausted());
}

// Each box the game opens stays up for `heldMs` of its own event loop, long
// enough for the automatic-roll timer to fire behind it, and is then answered
// as a player would: OK, or a name typed. A box still open after five seconds
// is rejected, so a failing test cannot hang.
class SlowPlayer {
 public:
  // A modal box keeps playGame() from returning, but its event loop still runs timers, so polling
  // every 10 ms can reach the box from behind. The connection ends with poll_, a member, so the
  // captured this is not used after the object is gone.
  explicit SlowPlayer(int heldMs) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this, heldMs] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // A box not seen before restarts the clock and adds its title, so each box is held for its
      // own heldMs and listed once, in the order of opening.
      if (box != current_) {
        current_ = box;
        titles.push_back(box->windowTitle().toStdString());
        open_.start();
      }
      if (open_.elapsed() < heldMs) return;
      // The name has to be in the field before accept() closes the prompt, since the caller reads
      // the text as soon as the box is done.
      if (auto* prompt = qobject_cast<QInputDialog*>(box)) prompt->setTextValue(QStringLiteral("Kim"));
      // This is reached only if an earlier accept() left the box open: the polling goes on every
      // 10 ms until the five seconds are over.
      if (open_.elapsed() > 5000) {
        box->reject();
      } else {
        box->accept();
      }
    });
    poll_.start();
  }
  std::vector<std::string> titles;

 private:
  QTimer poll_;
  QElapsedTimer open_;
  // QPointer turns null when its dialog is destroyed. A later dialog created at the same address
  // is then still taken for a new one.
  QPointer<QDialog> current_;
};

TEST(HighScoreWindow, AGameEndedThroughTheRealBoxesLeavesTheNextGameUnrolled) {
  TopTenWindowWith<QtModalBoxes> w;
  w.store.SetINIValue("Top10", "po1", "0", w.ini);  // any total takes place 1
  // The player has to exist before the game starts, because nothing after playGame() runs while a
  // box is up. Holding each box for 150 ms outlasts the automatic roll's 100 ms.
  SlowPlayer player(150);
  w.playGame();
  // Well past the automatic roll's 100 ms, should one be on its way.
  QTest::qWait(400);

  const std::string total = w.store.GetINIValue("Top10", "po1", w.ini);
  EXPECT_EQ(player.titles, (std::vector<std::string>{"Scoreboard", "You are Number One with " + total + " p!!"}));
  EXPECT_EQ(w.store.GetINIValue("Top10", "na1", w.ini), "Kim");
  // A roll that slipped in behind the boxes would leave two rolls here, show the dice and open the
  // categories for booking. The checks below look for each of these traces.
  EXPECT_EQ(w.form.label(BoardLabel::RollsLeft)->text().toStdString(), "3");
  EXPECT_EQ(w.form.label(BoardLabel::Info)->text().toStdString(), "Roll the dices!");
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(w.form.die(k)->isHidden()) << "die " << k;
  for (const CategoryInfo& category : allCategories()) {
    SCOPED_TRACE(category.control);
    EXPECT_FALSE(w.form.categoryLabel(category.id)->isEnabled());
    EXPECT_TRUE(w.form.clickArea(category.id)->isHidden());
  }
  EXPECT_TRUE(w.dice.exhausted());
}

// A downloaded name's control bytes would be drawn as boxes: they are dropped.
TEST(HighScoreWindow, ControlBytesOfGlobalNamesAreNotDrawn) {
  using namespace std::string_literals;
  TopTenWindow w;
  GlobalTopTen table = worldTable("World ", 19990521);
  // The s suffix keeps the zero byte inside the name; a plain literal would end at the A. In the
  // next row only the tab and the escape byte go, so the printable rest, [31m, stays in the text.
  table.rows[0] = {"A\0B"s, "1\x7f"};
  table.rows[1] = {"\tTab\x1b[31m", "2"};
  writeBytes(w.global, globalText(table));
  w.click(w.form.label(BoardLabel::GlobalWord));
  EXPECT_TRUE(w.boxes.shown.empty());
  EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->text(), "1. AB");
  EXPECT_EQ(w.row(TableLabel::GlobalPoints, 1)->text(), "1");
  EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->toolTip(), "AB 1");
  EXPECT_EQ(w.row(TableLabel::GlobalName, 2)->text(), "2. Tab[31m");
}

TEST(HighScoreWindow, HostileGlobalFilesLeaveTheProgramRunningAndTheTableSane) {
  const std::string good = globalText(worldTable("Bad ", 19990521));
  // A thousand complete tables follow one another in one file. The last is the one expected on the
  // board: G1000, dated 20000101, which is drawn as Jan 1 2000.
  std::string thousand;
  for (int group = 1; group <= 1000; ++group) thousand += globalText(worldTable("G" + std::to_string(group) + " ", 20000101));
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string message;  // empty: the file reads
  };
  // Each case writes its own file and names the message it should bring. Opening a FIFO for
  // reading normally waits for a writer, so that case would hang if it were simply opened. Cutting
  // the good text at its last comma leaves the table one field short.
  const Case cases[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "Error (75)\nPath/File access error"},
      {"100 MB",
       [&](const std::string& path) {
         // The file begins with a readable table and is then stretched with zero bytes, so it is
         // the size and not the first fields that differs from a good file.
         writeBytes(path, good);
         std::filesystem::resize_file(path, 100 * 1024 * 1024);
       },
       "Error (75)\nPath/File access error"},
      {"an open quote", [](const std::string& path) { writeBytes(path, "\"Anna,1,b,2\r\n"); },
       "Error (62)\nInput past end of file"},
      {"20 fields", [&](const std::string& path) { writeBytes(path, good.substr(0, good.rfind(','))); },
       "Error (62)\nInput past end of file"},
      {"1000 groups", [&](const std::string& path) { writeBytes(path, thousand); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopTenWindow w;
    // The fixture has already written a good global file, and mkfifo fails when the path exists.
    std::filesystem::remove(w.global);
    c.make(w.global);
    w.click(w.form.label(BoardLabel::GlobalWord));
    if (c.message.empty()) {
      EXPECT_TRUE(w.boxes.shown.empty());
      EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->text(), "1. G1000 1");
      EXPECT_EQ(w.date()->text(), "Jan 1 2000");
      EXPECT_TRUE(w.date()->isVisible());
    } else {
      // The file named, and the information file's table shown, as at start-up.
      ASSERT_EQ(w.boxes.messages().size(), 1U);
      EXPECT_EQ(w.boxes.messages()[0].title, "Error");
      EXPECT_EQ(w.boxes.messages()[0].text, c.message + "\nFile: " + w.global);
      EXPECT_TRUE(w.row(TableLabel::GlobalName, 1)->isVisible());
      // These values come from the [Global] section the fixture writes to the information file:
      // na1=Restored and date=20011130.
      EXPECT_EQ(w.row(TableLabel::GlobalName, 1)->text(), "1. Restored");
      EXPECT_EQ(w.date()->text(), "Nov 30 2001");
      EXPECT_TRUE(w.date()->isVisible());
    }
    // Still running: the local table comes back and a game can be rolled.
    w.click(w.form.label(BoardLabel::LocalWord));
    EXPECT_TRUE(w.localShown());
    // The roll has to use up all six queued numbers, which shows that the button still reaches the
    // game after the error.
    w.dice.queue({1, 2, 3, 4, 5, 6});
    w.click(w.form.rollButton());
    EXPECT_TRUE(w.dice.exhausted());
  }
}

}  // namespace
}  // namespace zd::test
