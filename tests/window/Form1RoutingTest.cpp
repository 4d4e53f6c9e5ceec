/*
 * Sends mouse, key, timer and close events to the window and checks which commands they reach, as
 * recorded in the log of the command double. The base fixture shows the dice and the tags so that
 * they can be clicked; the fixture for keys also shows and activates the window, since shortcuts
 * need that. The log keeps growing within a test, so tests either clear it between cases or expect
 * it to stay empty throughout. Right presses leave a menu open, which has to be hidden before the
 * next case.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/window/WindowDoubles.h"

namespace zd::test {
namespace {

using Log = std::vector<std::string>;

class Form1Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every element that can be clicked is on screen, as during a game.
    w.form.SetDiceVisible(true);
    // Both tags start hidden, and clicks and right presses on them are tested below.
    w.form.SetBonusTagVisible(true);
    w.form.SetYatzyTagVisible(true);
  }
  // Runs even after a failed assertion has ended a test early, so a menu that a right press opened
  // does not stay up and hold the mouse.
  void TearDown() override {
    w.form.mainMenu()->hide();
    w.form.highScorePopup()->hide();
  }

  // Reports a missing element by name. It cannot use ASSERT_NE, which needs a function that
  // returns nothing, so the null pointer still goes back to the caller.
  QWidget* element(const char* name) {
    QWidget* widget = w.find(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The event goes straight to the named widget, whatever lies above it. That is how a click area
  // can be tested although its label covers part of it.
  void leftClick(const char* name) {
    QWidget* widget = element(name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // Press and release at the same point with a chosen button. Where the state between the two
  // matters, a test has to send them separately.
  void press(const char* name, Qt::MouseButton button) {
    QWidget* widget = element(name);
    QTest::mousePress(widget, button, {}, widget->rect().center());
    QTest::mouseRelease(widget, button, {}, widget->rect().center());
  }

  WindowUnderTest w;
};

TEST_F(Form1Routing, LeftClicksReachTheirCommands) {
  struct Case {
    const char* name;
    const char* element;
    bool enable;  // deselect or category label enabled before the click
    Log expected;
  };
  const Case cases[] = {
      {"Roll", "Roll", false, {"RollDice"}},
      {"first die", "Pic1", false, {"ToggleDie 1"}},
      {"sixth die", "Pic6", false, {"ToggleDie 6"}},
      {"deselect enabled", "deselect", true, {"DeselectAll"}},
      {"deselect disabled", "deselect", false, {}},
      {"category label enabled", "but07_onepair", true, {"BookCategory 7"}},
      {"category label disabled", "but07_onepair", false, {}},
      {"Yatzy label enabled", "but20_yatzy", true, {"BookCategory 20"}},
      {"click area of Ones", "platta1", false, {"BookCategory 1"}},
      {"click area of Yatzy", "platta20", false, {"BookCategory 20"}},
      {"Local", "Label1", false, {"ShowLocalTable"}},
      {"Global", "Label3", false, {"ShowGlobalTable"}},
      {"points label", "po7", false, {}},
      {"high-score row", "top3", false, {}},
      {"global points row", "gtop10b", false, {}},
      {"background", "skinpic", false, {}},
      {"message line", "info", false, {}},
      {"rolls left", "rollsleft", false, {}},
      {"bonus tag", "bonustag", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.commands.log.clear();
    // Labels such as deselect and the categories start disabled. A click on a disabled one must
    // reach nothing, not even the booking of the category it names.
    if (c.enable) element(c.element)->setEnabled(true);
    leftClick(c.element);
    EXPECT_EQ(w.commands.log, c.expected);
    EXPECT_FALSE(w.form.mainMenu()->isVisible());
    // Puts the starting state back, because the following row may click the same element and
    // expect it to be disabled, as the two deselect rows do.
    if (c.enable) element(c.element)->setEnabled(false);
  }
}

TEST_F(Form1Routing, DisabledRollButtonTakesNoClick) {
  w.form.SetRollEnabled(false);
  leftClick("Roll");
  EXPECT_EQ(w.commands.log, Log{});
}

TEST_F(Form1Routing, RightPressOpensTheMenuOfTheElementAndDoesNothingElse) {
  struct Case {
    const char* element;
    const char* menu;
  };
  const Case cases[] = {
      {"skinpic", "menuxxx"},      {"board", "menuxxx"},     {"info", "menuxxx"},
      {"total", "menuxxx"},        {"Label2", "menuxxx"},    {"rollsleft", "menuxxx"},
      {"Roll", "menuxxx"},         {"Pic1", "menuxxx"},      {"Pic4", "menuxxx"},
      {"deselect", "menuxxx"},     {"but01_ones", "menuxxx"}, {"but20_yatzy", "menuxxx"},
      {"platta1", "menuxxx"},      {"platta13", "menuxxx"},  {"po1", "menuxxx"},
      {"po21", "menuxxx"},         {"subtotal", "menuxxx"},  {"bonustag", "menuxxx"},
      {"po20", "menuxxx"},         {"Label1", "menuxxx"},    {"Label3", "menuxxx"},
      {"top1", "popuplocalxxx"},   {"top10", "popuplocalxxx"}, {"top1b", "popuplocalxxx"},
      {"top10b", "popuplocalxxx"}, {"gtop1", "popuplocalxxx"}, {"gtop10", "popuplocalxxx"},
      {"gtop5b", "popuplocalxxx"},
  };
  // Enabled and disabled labels behave alike under the right button.
  element("but20_yatzy")->setEnabled(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    QMenu* opened = w.find<QMenu>(c.menu);
    // The menu that must stay closed. High-score rows open the popup and the other elements the
    // main menu, so a mix-up shows as the wrong one being visible.
    QMenu* other = opened == w.form.mainMenu() ? w.form.highScorePopup() : w.form.mainMenu();
    QWidget* widget = element(c.element);
    const QPoint at = widget->rect().center();
    // Sent without the press() helper, because the checks have to run between press and release.
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    // Opened on the press, before any release.
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(other->isVisible());
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    EXPECT_EQ(w.commands.log, Log{});
    // A menu left open would satisfy the visibility check of the next row without that row's press
    // having done anything.
    opened->hide();
  }
}

TEST_F(Form1Routing, RightPressOnADieLeavesTheDieAsItWas) {
  w.form.ShowDieFace(3, 5);
  const QString before = w.find<QLabel>("Pic3")->accessibleName();
  press("Pic3", Qt::RightButton);
  EXPECT_TRUE(w.form.mainMenu()->isVisible());
  // The accessible name carries the face and the held state, such as "Die 3: 5, held", so one
  // comparison covers both.
  EXPECT_EQ(w.find<QLabel>("Pic3")->accessibleName(), before);
  EXPECT_EQ(w.commands.log, Log{});
}

TEST_F(Form1Routing, MiddleButtonDoesNothing) {
  for (const char* name : {"Roll", "Pic2", "platta5", "Label1", "top2", "skinpic"}) {
    SCOPED_TRACE(name);
    press(name, Qt::MiddleButton);
    EXPECT_EQ(w.commands.log, Log{});
    EXPECT_FALSE(w.form.mainMenu()->isVisible());
    EXPECT_FALSE(w.form.highScorePopup()->isVisible());
  }
}

TEST_F(Form1Routing, LeftDragOnTheBackgroundMovesTheWindow) {
  struct Case {
    const char* name;
    QWidget* surface;
    QPoint from;
  };
  QMenuBar* bar = w.form.menuBar();
  const Case cases[] = {
      {"background", element("skinpic"), {40, 40}},
      {"strip below the picture", w.form.centralWidget(),
       {20, w.form.centralWidget()->height() - 5}},
      {"message line", element("info"), {10, 10}},
      {"high-score row", element("top3"), {5, 5}},
      {"empty end of the menu bar", bar, {bar->width() - 20, bar->height() / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint start = w.form.pos();
    // Taken once, before the window moves. The positions of the drag are fixed points on the
    // screen, while the widget's own coordinates shift along with the window.
    const QPoint globalFrom = c.surface->mapToGlobal(c.from);
    const QPoint delta(50, 30);
    QTest::mousePress(c.surface, Qt::LeftButton, {}, c.from);
    for (int step = 1; step <= 5; ++step) {
      // Multiplies before dividing, so the five steps are even: (10, 6) after the first and (50,
      // 30) after the last.
      const QPoint global = globalFrom + delta * step / 5;
      // The local position is worked out anew for each step, since the previous one may have moved
      // the window under the pointer. A move names no button of its own; the left one is passed as
      // being held down.
      QMouseEvent move(QEvent::MouseMove, c.surface->mapFromGlobal(global), global, Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(c.surface, &move);
    }
    QTest::mouseRelease(c.surface, Qt::LeftButton, {}, c.surface->mapFromGlobal(globalFrom + delta));
    // The window stays where it was dragged, so each case starts from a newly read position. Exact
    // equality shows that the steps add up without drift.
    EXPECT_EQ(w.form.pos(), start + delta);
    EXPECT_EQ(w.commands.log, Log{});
    EXPECT_FALSE(w.form.mainMenu()->isVisible());
  }
}

TEST_F(Form1Routing, ClickWithoutMovingLeavesTheWindowWhereItIs) {
  const QPoint start = w.form.pos();
  leftClick("skinpic");
  EXPECT_EQ(w.form.pos(), start);
}

TEST_F(Form1Routing, TimerTickIsTheAutomaticRoll) {
  auto* timer = w.form.findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_FALSE(timer->isActive());
  w.form.StartAutoRoll();
  // Waits for the log and not for a fixed time, so a slow machine does not fail the test as long
  // as the tick arrives before the time limit.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !w.commands.log.empty(); }));
  EXPECT_EQ(w.commands.log, Log{"AutoRollTick"});
  EXPECT_FALSE(timer->isActive());

  w.form.StartAutoRoll();
  w.form.StopAutoRoll();
  // 150 ms is longer than the 100 ms interval, so a tick that had not been stopped would have
  // added a second entry by now.
  QTest::qWait(150);
  EXPECT_EQ(w.commands.log, Log{"AutoRollTick"});
}

TEST_F(Form1Routing, ClosingRunsTheLeaveProcedureWhichMayKeepTheWindowOpen) {
  w.form.show();
  w.commands.allowLeave = false;
  // close() returns false when the window refuses the close event, which here follows from the
  // leave procedure's answer.
  EXPECT_FALSE(w.form.close());
  EXPECT_TRUE(w.form.isVisible());
  w.commands.allowLeave = true;
  w.find<QAction>("exitzzz")->trigger();
  EXPECT_FALSE(w.form.isVisible());
  // One entry for each attempt: the Exit item must not run the procedure twice, once for itself
  // and once for the close. The extra parentheses keep the comma in the braces from splitting the
  // macro's arguments.
  EXPECT_EQ(w.commands.log, (Log{"Leave", "Leave"}));
}

class Form1Keys : public Form1Routing {
 protected:
  void SetUp() override {
    Form1Routing::SetUp();
    // Shortcuts reach only the active window.
    w.form.show();
    w.form.activateWindow();
    // Fatal, because without an active window each key test would fail for a reason that has
    // nothing to do with its routing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  }
};

TEST_F(Form1Keys, FunctionKeysReachTheirCommandsWithoutOpeningTheMenu) {
  struct Case {
    Qt::Key key;
    Log expected;
  };
  const Case cases[] = {
      {Qt::Key_F1, {"ConfirmNewGame"}},
      {Qt::Key_F2, {"HelpOnline"}},
      {Qt::Key_F3, {"ToggleSound"}},
      {Qt::Key_F5, {"ShowGlobalTable"}},
      {Qt::Key_F6, {"LoadBackgroundCommand"}},
      {Qt::Key_F9, {"VisitHomepage"}},
      // The stretch item is hidden, and so is its shortcut.
      {Qt::Key_F7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    w.commands.log.clear();
    QTest::keyClick(&w.form, c.key);
    // Menu shortcuts act while the key event is being handled, so the log can be read at once,
    // unlike the button's mnemonic in the next test.
    EXPECT_EQ(w.commands.log, c.expected);
    EXPECT_FALSE(w.form.mainMenu()->isVisible());
  }
}

TEST_F(Form1Keys, AltRRollsWhileRollIsEnabled) {
  QTest::keyClick(&w.form, Qt::Key_R, Qt::AltModifier);
  // The mnemonic clicks the button a moment later, as a real press would.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !w.commands.log.empty(); }));
  EXPECT_EQ(w.commands.log, Log{"RollDice"});

  w.commands.log.clear();
  w.form.SetRollEnabled(false);
  QTest::keyClick(&w.form, Qt::Key_R, Qt::AltModifier);
  // There is no event to wait for when nothing should happen, so a fixed time is given that is
  // longer than the button's delayed click takes.
  QTest::qWait(200);
  EXPECT_EQ(w.commands.log, Log{});
}

}  // namespace
}  // namespace zd::test
