// Messages from outside the game's flow wait for the program's real boxes,
// offscreen: one box at a time, in the order the player meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "window/QtModalBoxes.h"
#include "window/WaitingMessages.h"

namespace zd::test {
namespace {

// What a box says: a message's text or a prompt's label.
std::string textOf(QWidget* box) {
  if (auto* message = qobject_cast<QMessageBox*>(box)) return message->text().toStdString();
  if (auto* prompt = qobject_cast<QInputDialog*>(box)) return prompt->labelText().toStdString();
  return "(another window)";
}

int openBoxes() {
  int open = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(widget) != nullptr && widget->isVisible()) ++open;
  }
  return open;
}

// Two messages from the history's thread come while the scoreboard is open;
// the name prompt follows the scoreboard at once, as at a game's end.
TEST(WaitingMessages, WaitUntilTheScoreboardAndTheNamePromptAreClosed) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  WaitingMessages messages(open, boxes);

  std::vector<std::string> seen;
  int mostOpen = 0;
  int ticksUp = 0;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    mostOpen = std::max(mostOpen, openBoxes());
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    const std::string text = textOf(box);
    if (seen.empty() || seen.back() != text) {
      seen.push_back(text);
      ticksUp = 0;
      if (text == "Scoreboard") {
        for (const char* trouble : {"The history is damaged.", "A game could not be written."}) {
          QMetaObject::invokeMethod(&messages, [&messages, trouble] { messages.show(trouble); },
                                    Qt::QueuedConnection);
        }
      }
    }
    // Up long enough for a box wrongly opened beside it to show.
    if (++ticksUp == 8 || seen.size() > 8) qobject_cast<QDialog*>(box)->accept();
  });
  watcher.start();

  boxes.ShowMessage("Scoreboard", "Game over", BoxIcon::None);
  boxes.AskText("You made it to place 2", "Name", "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 4 && QApplication::activeModalWidget() == nullptr; }, 5000));
  const std::vector<std::string> expected{"Scoreboard", "You made it to place 2", "The history is damaged.",
                                          "A game could not be written."};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(mostOpen, 1) << "two boxes at once";
}

// With no box open a message is shown at once.
TEST(WaitingMessages, AMessageWithNoBoxOpenIsShownAtOnce) {
  OpenBoxes open;
  QtModalBoxes boxes(open);
  WaitingMessages messages(open, boxes);
  std::string shown;
  QTimer::singleShot(20, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      shown = textOf(box);
      qobject_cast<QDialog*>(box)->accept();
    }
  });
  messages.show("The history is damaged.");
  EXPECT_EQ(shown, "The history is damaged.");
}

}  // namespace
}  // namespace zd::test
