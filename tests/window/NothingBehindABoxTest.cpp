// Nothing of the game runs behind a modal box or between two steps of a roll,
// shown through the real window and its automatic-roll timer.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/window/GameWindow.h"
#include "window/QtModalBoxes.h"

namespace zd::test {
namespace {

// Keeps the open question up for `ms` of its own event loop, then clicks No.
void answerNoAfter(int ms, const std::function<void()>& whileOpen) {
  auto* clock = new QElapsedTimer;
  clock->start();
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || clock->elapsed() < ms) return;
    whileOpen();
    box->button(QMessageBox::No)->click();
    poll->stop();
    poll->deleteLater();
    delete clock;
  });
  poll->start();
}

TEST(NothingBehindABox, TheAutomaticRollWaitsForABoxThatTheGameDidNotOpen) {
  GameWindow w;
  QtModalBoxes programBoxes(w.openBoxes);  // the boxes of the menus: Exit, Country, ...
  programBoxes.setOwner(&w.form);
  w.roll({1, 2, 3, 4, 5, 6});
  w.book("but13_chance", {6, 6, 6, 6, 6, 6});

  std::string rollsWhileOpen;
  std::string dieWhileOpen;
  answerNoAfter(400, [&] {
    rollsWhileOpen = w.text("rollsleft");
    dieWhileOpen = w.find("Pic1")->accessibleName().toStdString();
  });
  const std::string rollsBefore = w.text("rollsleft");
  const std::string dieBefore = w.find("Pic1")->accessibleName().toStdString();
  EXPECT_FALSE(programBoxes.AskYesNo("Exit the game. Are you sure?", "Warning", BoxIcon::Stop,
                                     BoxButton::No));

  EXPECT_EQ(rollsWhileOpen, rollsBefore) << "the roll ran while the question was open";
  EXPECT_EQ(dieWhileOpen, dieBefore);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.dice.exhausted(); }, 2000))
      << "the roll never came after the box closed";
  EXPECT_EQ(w.find("Pic1")->accessibleName().toStdString(), "Die 1: 6");
}

TEST(NothingBehindABox, PressesDuringTheBonusSoundAreDropped) {
  GameWindow w;
  w.roll({4, 4, 4, 4, 4, 4});
  w.book("but04_fours", {5, 5, 5, 5, 5, 5});
  w.awaitAutoRoll();
  w.book("but05_fives", {6, 6, 6, 6, 6, 6});
  w.awaitAutoRoll();
  w.book("but06_sixes", {1, 2, 3, 4, 5, 6});  // 24 + 30 + 36: the next roll brings the bonus

  bool pressed = false;
  w.player.whilePlayingToEnd = [&] {
    // What arrives while the bonus plays: a screen reader's press on Chance
    // and Roll's mnemonic, both queued; user input itself is excluded.
    QAccessibleInterface* chance = QAccessible::queryAccessibleInterface(w.find("but13_chance"));
    ASSERT_NE(chance, nullptr);
    ASSERT_NE(chance->actionInterface(), nullptr);
    chance->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    w.find<QPushButton>("Roll")->animateClick();
    pressed = true;
    QEventLoop wait;
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  };
  w.awaitAutoRoll();
  ASSERT_TRUE(pressed) << "no bonus was played";
  w.player.whilePlayingToEnd = nullptr;
  QTest::qWait(300);

  EXPECT_EQ(w.text("po13"), "") << "Chance was booked inside the roll";
  EXPECT_TRUE(w.dice.exhausted()) << "nothing more was rolled";
  EXPECT_EQ(w.find("Pic1")->accessibleName().toStdString(), "Die 1: 1");
}

TEST(NothingBehindABox, OneThrowIsNeverBookedTwice) {
  GameWindow w;
  w.roll({1, 2, 3, 4, 5, 1});
  w.book("but13_chance", {6, 6, 6, 6, 6, 6});
  w.click("but01_ones");  // within the 100 ms before the automatic roll
  w.awaitAutoRoll();

  EXPECT_EQ(w.text("po13"), "16");
  EXPECT_EQ(w.text("po1"), "") << "Ones was booked from the throw already booked as Chance";
  EXPECT_TRUE(w.find("but01_ones")->isEnabled());
}

}  // namespace
}  // namespace zd::test
