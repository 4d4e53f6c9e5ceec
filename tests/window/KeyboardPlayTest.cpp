// The whole game from the keyboard, through the real window, its routing and
// the game controller; keys go through the window system as a player's do.
#include "window/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>

#include "game/Categories.h"
#include "game/GameConstants.h"
#include "tests/window/GameWindow.h"

namespace zd::test {
namespace {

using Names = std::vector<std::string>;

// The real game on the window, played from the keyboard.
struct KeyboardWindow : GameWindow {
  KeyboardPlay keyboard{form, game, announcer, [this](QWidget* element) { form.press(element); }};

  KeyboardWindow() {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), static_cast<Qt::Key>(key), modifiers);
  }
  std::string focused() const {
    QWidget* widget = QApplication::focusWidget();
    return widget != nullptr ? widget->objectName().toStdString() : "nothing";
  }
  void dropFocus() {
    if (QWidget* widget = QApplication::focusWidget()) widget->clearFocus();
  }
  // Tab until the element has the focus; false when Tab never reaches it.
  bool tabTo(const std::string& name) {
    for (int k = 0; k < 30 && focused() != name; ++k) key(Qt::Key_Tab);
    return focused() == name;
  }
  std::string name(const std::string& element) const {
    return QAccessible::queryAccessibleInterface(find<QWidget>(element))
        ->text(QAccessible::Name)
        .toStdString();
  }
  std::string description(const std::string& element) const {
    return QAccessible::queryAccessibleInterface(find<QWidget>(element))
        ->text(QAccessible::Description)
        .toStdString();
  }
  QWidget* ring() const { return find<QWidget>("focusRing"); }
  // Return on Roll: its click comes a moment later, as from its mnemonic.
  void rollByKey(const std::vector<int>& faces) {
    queue(faces);
    ASSERT_TRUE(tabTo("Roll"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return dice.exhausted(); }, 2000)) << "no roll";
  }
};

Names plattas(int from, int to, std::initializer_list<int> without = {}) {
  Names names;
  for (int n = from; n <= to; ++n) {
    if (std::find(without.begin(), without.end(), n) == without.end()) {
      names.push_back("platta" + std::to_string(n));
    }
  }
  return names;
}

Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Names kDice = {"Pic1", "Pic2", "Pic3", "Pic4", "Pic5", "Pic6"};

TEST(KeyboardPlay, TabMovesThroughWhatCanBePressedInTheBoardsReadingOrder) {
  KeyboardWindow w;
  struct Case {
    const char* name;
    std::function<void()> step;  // from the state the case before left
    Names order;
  };
  const Case cases[] = {
      {"before the first roll", [] {}, {"Roll"}},
      {"all open after the first roll",
       [&] { w.roll({1, 1, 2, 2, 3, 3}); },
       kDice + Names{"Roll"} + plattas(1, 20)},
      {"a die held opens Deselect",
       [&] { w.key(Qt::Key_2); },
       kDice + Names{"Roll", "deselect"} + plattas(1, 20)},
      {"no roll left",
       [&] {
         w.roll({4, 4, 4, 4, 4});
         w.roll({5, 5, 5, 5, 5});
       },
       kDice + Names{"deselect"} + plattas(1, 20)},
      {"booked categories are passed over",
       [&] {
         w.book("but01_ones", {6, 6, 6, 6, 6, 6});
         w.awaitAutoRoll();
         w.book("platta13", {1, 2, 3, 4, 5, 6});
         w.awaitAutoRoll();
       },
       kDice + Names{"Roll"} + plattas(2, 20, {13})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.step();
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
      w.dropFocus();
      Names visited;
      for (std::size_t k = 0; k <= c.order.size(); ++k) {
        if (forward) {
          w.key(Qt::Key_Tab);
        } else {
          w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        visited.push_back(w.focused());
      }
      Names expected = c.order;
      if (!forward) std::reverse(expected.begin(), expected.end());
      expected.push_back(expected.front());  // and round again
      EXPECT_EQ(visited, expected);
    }
  }
  // Shift with Tab, as some keyboards send it, goes back too.
  ASSERT_TRUE(w.tabTo("Pic1"));
  w.key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(w.focused(), "platta20");
}

TEST(KeyboardPlay, ArrowsMoveWithinTheDiceAndTheColumnsBookedCategoriesIncluded) {
  KeyboardWindow w;
  w.roll({1, 1, 2, 2, 3, 3});
  w.book("but02_twos", {1, 2, 3, 4, 5, 6});
  w.awaitAutoRoll();
  w.book("but13_chance", {1, 2, 3, 4, 5, 6});
  w.awaitAutoRoll();
  w.key(Qt::Key_1);  // Deselect can take the focus
  struct Case {
    const char* name;
    const char* from;
    int key;
    const char* to;
  };
  const Case cases[] = {
      {"right along the dice", "Pic1", Qt::Key_Right, "Pic2"},
      {"left along the dice", "Pic4", Qt::Key_Left, "Pic3"},
      {"no further than the first die", "Pic1", Qt::Key_Left, "Pic1"},
      {"no further than the last die", "Pic6", Qt::Key_Right, "Pic6"},
      {"up and down leave the dice alone", "Pic3", Qt::Key_Down, "Pic3"},
      {"down the upper section", "platta3", Qt::Key_Down, "platta4"},
      {"up onto a booked category", "platta3", Qt::Key_Up, "platta2"},
      {"down from a booked category", "platta2", Qt::Key_Down, "platta3"},
      {"no further than the column's end", "platta6", Qt::Key_Down, "platta6"},
      {"no further than the column's top", "platta14", Qt::Key_Up, "platta14"},
      {"down onto booked Chance", "platta12", Qt::Key_Down, "platta13"},
      {"right to the same row", "platta3", Qt::Key_Right, "platta9"},
      {"left to the same row", "platta16", Qt::Key_Left, "platta9"},
      {"left from Chance to Sixes", "platta13", Qt::Key_Left, "platta6"},
      {"left from Yatzy to Chance", "platta20", Qt::Key_Left, "platta13"},
      {"no column right of the third", "platta18", Qt::Key_Right, "platta18"},
      {"Roll keeps the focus", "Roll", Qt::Key_Right, "Roll"},
      {"Deselect keeps the focus", "deselect", Qt::Key_Left, "deselect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.find<QWidget>(c.from)->setFocus(Qt::OtherFocusReason);
    w.key(c.key);
    EXPECT_EQ(w.focused(), c.to);
  }
}

TEST(KeyboardPlay, SpaceReturnAndTheDigitsPressAsALeftClickDoes) {
  KeyboardWindow w;
  w.rollByKey({1, 1, 1, 2, 3, 4});
  EXPECT_EQ(w.name("Pic4"), "Die 4: 2");

  // 1 to 6 wherever the focus is: here on Roll, which keeps it.
  w.key(Qt::Key_3);
  EXPECT_EQ(w.name("Pic3"), "Die 3: 1, held");
  EXPECT_EQ(w.text("total"), "Selected: 1 p  Total score: 0 p");
  w.key(Qt::Key_6);
  w.key(Qt::Key_3);
  EXPECT_EQ(w.name("Pic3"), "Die 3: 1");
  EXPECT_EQ(w.name("Pic6"), "Die 6: 4, held");
  EXPECT_EQ(w.focused(), "Roll");
  w.key(Qt::Key_7);
  w.key(Qt::Key_0);
  EXPECT_EQ(w.text("total"), "Selected: 4 p  Total score: 0 p");

  // Space on a die, Return on Deselect.
  ASSERT_TRUE(w.tabTo("Pic2"));
  w.key(Qt::Key_Space);
  EXPECT_EQ(w.name("Pic2"), "Die 2: 1, held");
  ASSERT_TRUE(w.tabTo("deselect"));
  w.key(Qt::Key_Return);
  EXPECT_EQ(w.name("Pic2"), "Die 2: 1");
  EXPECT_EQ(w.name("Pic6"), "Die 6: 4");
  EXPECT_FALSE(w.find("deselect")->isEnabled());

  // Space on Roll works the button as before.
  w.queue({2, 2, 5, 5, 5, 6});
  ASSERT_TRUE(w.tabTo("Roll"));
  w.key(Qt::Key_Space);
  EXPECT_TRUE(w.dice.exhausted());
  EXPECT_EQ(w.text("rollsleft"), "1");

  // An open category is booked, with its zero question.
  ASSERT_TRUE(w.tabTo("platta12"));
  EXPECT_EQ(w.name("platta12"), "Five of a kind, 0 points if booked");
  w.key(Qt::Key_Space);
  ASSERT_EQ(w.dialogs.questions().size(), 1u);
  EXPECT_EQ(w.dialogs.questions()[0].text, text::kZeroPointsQuestion);
  EXPECT_EQ(w.text("po12"), "") << "answered No";
  EXPECT_TRUE(w.find("but12_fiveofakind")->isEnabled());

  w.dialogs.yesNoAnswers.push_back(true);
  w.queue({6, 6, 6, 6, 6, 1});
  w.key(Qt::Key_Enter);
  w.awaitAutoRoll();
  EXPECT_EQ(w.dialogs.questions().size(), 2u);
  EXPECT_EQ(w.text("po12"), "0");
  EXPECT_EQ(w.name("platta12"), "Five of a kind, booked for 0 points");

  w.key(Qt::Key_Down);
  ASSERT_EQ(w.focused(), "platta13");
  EXPECT_EQ(w.name("platta13"), "Chance (any), 31 points if booked");
  w.queue({1, 2, 3, 4, 5, 6});
  w.key(Qt::Key_Return);
  w.awaitAutoRoll();
  EXPECT_EQ(w.text("po13"), "31");
  EXPECT_EQ(w.text("info"), "Chance: 31 p");

  // A booked one does nothing.
  const std::string total = w.text("total");
  const std::size_t sounds = w.player.played.size();
  w.key(Qt::Key_Space);
  w.key(Qt::Key_Up);
  w.key(Qt::Key_Return);
  EXPECT_EQ(w.focused(), "platta12");
  EXPECT_EQ(w.text("total"), total);
  EXPECT_EQ(w.text("po12"), "0");
  EXPECT_EQ(w.player.played.size(), sounds);
  EXPECT_EQ(w.dialogs.questions().size(), 2u);
}

// A player rolls by hammering Space on Roll; the last roll disables it, and
// the focus must not pass on to a category that the next Space would book.
TEST(KeyboardPlay, TheLastRollLeavesTheFocusOnAFirstDie) {
  KeyboardWindow w;
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "a die held, Deselect open" : "no die held");
    ASSERT_TRUE(w.tabTo("Roll"));
    if (held) w.key(Qt::Key_6);
    for (int roll = 0; roll < 3 && w.find<QWidget>("Roll")->isEnabled(); ++roll) {
      w.queue(held ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{1, 2, 3, 4, 5, 6});
      w.key(Qt::Key_Space);
    }
    ASSERT_FALSE(w.find<QWidget>("Roll")->isEnabled());
    EXPECT_EQ(w.focused(), "Pic1");
    w.key(Qt::Key_Space);
    EXPECT_TRUE(w.dialogs.questions().empty()) << "nothing was about to be booked";
    EXPECT_EQ(w.text("po1"), "");
    EXPECT_EQ(w.name("Pic1"), "Die 1: 1, held") << "Space held the die";
    if (held) break;
    w.key(Qt::Key_Space);
    w.book("platta13", {1, 2, 3, 4, 5, 6});
    w.awaitAutoRoll();
  }
}

TEST(KeyboardPlay, AHeldKeyActsOnce) {
  KeyboardWindow w;
  w.roll({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(w.tabTo("Pic1"));
  for (const int key : {int{Qt::Key_Space}, int{Qt::Key_1}}) {
    SCOPED_TRACE(key);
    QKeyEvent first(QEvent::KeyPress, key, Qt::NoModifier, QString(), false);
    QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.find<QWidget>("Pic1"), &first);
    // An odd number of repeats: a key that acted on each would leave the die free.
    for (int repeat = 0; repeat < 3; ++repeat) QApplication::sendEvent(w.find<QWidget>("Pic1"), &repeated);
    EXPECT_EQ(w.name("Pic1"), "Die 1: 1, held");
    w.key(Qt::Key_1);
  }
}

TEST(KeyboardPlay, AWholeGameWithoutTheMouse) {
  KeyboardWindow w;
  // Faces that score in each category, in board order; the last for the roll that ends the game.
  const std::vector<std::vector<int>> faces = {
      {1, 1, 2, 3, 4, 5}, {2, 2, 2, 3, 4, 5}, {3, 3, 3, 3, 4, 5}, {4, 4, 4, 4, 1, 2},
      {5, 5, 5, 5, 1, 2}, {6, 6, 6, 6, 6, 1}, {6, 6, 1, 2, 3, 4}, {5, 5, 6, 6, 1, 2},
      {2, 2, 3, 3, 4, 4}, {5, 5, 5, 1, 2, 3}, {4, 4, 4, 4, 1, 2}, {3, 3, 3, 3, 3, 1},
      {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 5}, {2, 3, 4, 5, 6, 6}, {1, 2, 3, 4, 5, 6},
      {2, 2, 2, 5, 5, 1}, {2, 2, 2, 5, 5, 5}, {6, 6, 6, 6, 5, 5}, {4, 4, 4, 4, 4, 4},
      {1, 2, 3, 4, 5, 6}};
  w.rollByKey(faces[0]);
  for (int n = 1; n <= kCategoryCount; ++n) {
    const CategoryInfo& info = categoryInfo(categoryFromNumber(n));
    const std::string area(info.clickArea);
    SCOPED_TRACE(area);
    ASSERT_TRUE(w.tabTo(area));
    // What the name promises is what the booking gives.
    const std::string prefix = std::string(info.caption) + ", ";
    const std::string promise = w.name(area);
    ASSERT_EQ(promise.rfind(prefix, 0), 0u) << promise;
    const int promised = std::stoi(promise.substr(prefix.size()));
    EXPECT_EQ(promise, prefix + std::to_string(promised) + " points if booked");
    w.queue(faces[static_cast<std::size_t>(n)]);
    w.key(Qt::Key_Space);

    const std::string shown = w.text(std::string(info.pointsLabel));
    const bool yatzy = info.id == CategoryId::Yatzy;
    EXPECT_EQ(std::to_string(yatzy ? promised - kYatzyBase : promised), shown);
    EXPECT_EQ(w.name(area), prefix + "booked for " + (yatzy ? "100 + " : "") + shown + " points");
    w.awaitAutoRoll();
  }
  ASSERT_EQ(w.dialogs.messages().size(), 1u) << "the scoreboard";
  EXPECT_EQ(w.dialogs.messages()[0].title, text::kScoreboardTitle);
  EXPECT_TRUE(w.dialogs.questions().empty());

  // The new game: hidden dice take no digit, and only Roll takes the focus,
  // which says why.
  w.key(Qt::Key_1);
  EXPECT_EQ(w.game.state().scorecard.selectedSum, 0);
  EXPECT_EQ(w.focused(), "Roll");
  w.key(Qt::Key_Tab);
  EXPECT_EQ(w.focused(), "Roll");
  EXPECT_EQ(w.description("Roll"), "Roll the dice to begin");
}

TEST(KeyboardPlay, RollSaysWhyItIsAloneUntilTheFirstRoll) {
  KeyboardWindow w;
  EXPECT_EQ(w.description("Roll"), "Roll the dice to begin");
  w.rollByKey({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(w.description("Roll"), "");
  w.book("platta13", {1, 1, 2, 2, 3, 3});
  w.awaitAutoRoll();
  EXPECT_EQ(w.description("Roll"), "");
}

// What assistive technology hears: the window raises a focus event for the
// element that takes the focus once its focus-in handlers have run (this
// platform carries no events to assistive technology, so the spy stands where
// they are raised), then the name it reads of the focused element whenever
// that changes.
struct Listener {
  std::vector<std::string> lines;
  QMetaObject::Connection connection;
  QString lastName;

  Listener()
      : connection(QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
          if (now != nullptr) hear("focus ", now);
        })) {}
  ~Listener() { QObject::disconnect(connection); }

  void hear(const char* what, QWidget* element) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(element);
    lastName = iface->text(QAccessible::Name);
    lines.push_back(what + element->objectName().toStdString() + ": " + lastName.toStdString() +
                    (iface->state().focused ? "" : " (not focused)"));
  }
  // A change of name of the element that kept the focus.
  void settle() {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr &&
        QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name) != lastName) {
      hear("name ", focused);
    }
  }
};

TEST(KeyboardPlay, AssistiveTechnologyHearsWhereTheFocusIsAndWhatItHolds) {
  KeyboardWindow w;
  w.roll({2, 2, 3, 3, 4, 4});
  w.key(Qt::Key_3);
  w.dropFocus();
  Listener listener;
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> faces;  // queued for the roll the step causes
    Names heard;
  };
  const Step steps[] = {
      {Qt::Key_Tab, {}, {}, {"focus Pic1: Die 1: 2"}},
      {Qt::Key_Right, {}, {}, {"focus Pic2: Die 2: 2"}},
      {Qt::Key_Right, {}, {}, {"focus Pic3: Die 3: 3, held"}},
      {Qt::Key_3, {}, {}, {"name Pic3: Die 3: 3"}},
      {Qt::Key_Space, {}, {}, {"name Pic3: Die 3: 3, held"}},
      {Qt::Key_Tab, {}, {}, {"focus Pic4: Die 4: 3"}},
      {Qt::Key_Tab, {}, {}, {"focus Pic5: Die 5: 4"}},
      {Qt::Key_Tab, {}, {}, {"focus Pic6: Die 6: 4"}},
      {Qt::Key_Tab, {}, {}, {"focus Roll: Roll"}},
      {Qt::Key_Tab, {}, {}, {"focus deselect: Deselect"}},
      {Qt::Key_Tab, {}, {}, {"focus platta1: Ones, 0 points if booked"}},
      {Qt::Key_Down, {}, {}, {"focus platta2: Twos, 4 points if booked"}},
      {Qt::Key_Right, {}, {}, {"focus platta8: Two pairs, 14 points if booked"}},
      {Qt::Key_Down, {}, {}, {"focus platta9: Three pairs, 18 points if booked"}},
      {Qt::Key_Return, {}, {1, 1, 1, 5, 5, 6}, {"name platta9: Three pairs, booked for 18 points"}},
      {Qt::Key_Down, {}, {}, {"focus platta10: Three of a kind, 3 points if booked"}},
      {Qt::Key_Up, {}, {}, {"focus platta9: Three pairs, booked for 18 points"}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {}, {"focus platta8: Two pairs, 12 points if booked"}},
      {Qt::Key_Right, {}, {}, {"focus platta15: La. straight 2-6, 0 points if booked"}},
      {Qt::Key_Down, {}, {}, {"focus platta16: Fu. straight 1-6, 0 points if booked"}},
      {Qt::Key_Down, {}, {}, {"focus platta17: Hut 3+2, 13 points if booked"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.heard.front());
    listener.lines.clear();
    w.queue(step.faces);
    w.key(step.key, step.modifiers);
    listener.settle();
    if (!step.faces.empty()) {
      // What is heard at the booking, before its automatic roll.
      EXPECT_EQ(listener.lines, step.heard);
      w.awaitAutoRoll();
      continue;
    }
    EXPECT_EQ(listener.lines, step.heard);
  }
  // Away from the focus a category is its caption again.
  EXPECT_EQ(w.name("platta9"), "Three pairs");
  EXPECT_EQ(w.name("platta16"), "Fu. straight 1-6");
}

TEST(KeyboardPlay, NoKeyActsWhileABoxIsOpen) {
  KeyboardWindow w;
  w.roll({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(w.tabTo("platta13"));
  {
    QDialog box(&w.form);
    box.setModal(true);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    for (const char* element : {"platta13", "Roll"}) {
      for (const int key : {int{Qt::Key_1}, int{Qt::Key_Space}, int{Qt::Key_Return},
                            int{Qt::Key_Tab}, int{Qt::Key_Down}}) {
        SCOPED_TRACE(std::string(element) + " " + std::to_string(key));
        // Through the window system, and straight to an element as though a
        // key had slipped past the box.
        w.key(key);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.find<QWidget>(element), &press);
      }
    }
    QTest::qWait(200);  // for a click that Return on Roll would have started
    EXPECT_EQ(w.name("Pic1"), "Die 1: 1");
    EXPECT_EQ(w.text("po13"), "");
    EXPECT_EQ(w.text("rollsleft"), "2");
    EXPECT_FALSE(w.find<QTimer>("Timer1")->isActive());
    EXPECT_EQ(w.form.focusWidget()->objectName().toStdString(), "platta13");
  }
  w.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  w.key(Qt::Key_1);
  EXPECT_EQ(w.name("Pic1"), "Die 1: 1, held");
}

TEST(KeyboardPlay, KeysDuringTheBonusSoundAreDropped) {
  KeyboardWindow w;
  w.roll({4, 4, 4, 4, 4, 4});
  w.book("but04_fours", {5, 5, 5, 5, 5, 5});
  w.awaitAutoRoll();
  w.book("but05_fives", {6, 6, 6, 6, 6, 6});
  w.awaitAutoRoll();
  ASSERT_TRUE(w.tabTo("platta13"));
  w.book("but06_sixes", {1, 2, 3, 4, 5, 6});  // the next roll brings the bonus

  bool keyed = false;
  w.player.whilePlayingToEnd = [&] {
    w.key(Qt::Key_Space);  // would book Chance
    w.key(Qt::Key_1);      // would hold die 1
    keyed = true;
  };
  w.awaitAutoRoll();
  w.player.whilePlayingToEnd = nullptr;
  ASSERT_TRUE(keyed) << "no bonus was played";
  EXPECT_EQ(w.text("po13"), "");
  EXPECT_EQ(w.name("Pic1"), "Die 1: 1");
  EXPECT_FALSE(w.find<QTimer>("Timer1")->isActive());
}

// --- the focus ring ----------------------------------------------------------

double luminance(QRgb pixel) {
  const auto linear = [](int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
         0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring as the screen shows it, measured across its band at every point of
// its four sides (corners left out), in device pixels.
struct RingSeen {
  int narrowestLine = std::numeric_limits<int>::max();
  int widestLine = 0;
  // The line against the pixels on either side of it.
  double lineAgainstNeighbours = std::numeric_limits<double>::infinity();
  // The most any pixel across the band differs from the board without the ring.
  double bandAgainstBoard = std::numeric_limits<double>::infinity();
};

RingSeen measureRing(const QImage& focused, const QImage& unfocused, const QRect& ring,
                     int band, int edge) {
  RingSeen seen;
  const auto across = [&](QPoint start, QPoint inward) {
    std::vector<QRgb> now;
    double differs = 0;
    for (int k = 0; k < band; ++k) {
      const QPoint p = start + inward * k;
      now.push_back(focused.pixel(p));
      differs = std::max(differs, contrast(focused.pixel(p), unfocused.pixel(p)));
    }
    seen.bandAgainstBoard = std::min(seen.bandAgainstBoard, differs);
    // The line: the run of pixels that stand out from the band's outer edge.
    int first = -1;
    int last = -1;
    for (int k = 0; k < band; ++k) {
      if (contrast(now[static_cast<std::size_t>(k)], now[0]) >= 3.0) {
        if (first < 0) first = k;
        last = k;
      }
    }
    const int width = first < 0 ? 0 : last - first + 1;
    seen.narrowestLine = std::min(seen.narrowestLine, width);
    seen.widestLine = std::max(seen.widestLine, width);
    if (first <= 0 || last + 1 >= band) {
      seen.lineAgainstNeighbours = 0;
      return;
    }
    seen.lineAgainstNeighbours = std::min(
        {seen.lineAgainstNeighbours,
         contrast(now[static_cast<std::size_t>(first)], now[static_cast<std::size_t>(first - 1)]),
         contrast(now[static_cast<std::size_t>(last)], now[static_cast<std::size_t>(last + 1)])});
  };
  for (int x = ring.left() + edge; x <= ring.right() - edge; ++x) {
    across({x, ring.top()}, {0, 1});
    across({x, ring.bottom()}, {0, -1});
  }
  for (int y = ring.top() + edge; y <= ring.bottom() - edge; ++y) {
    across({ring.left(), y}, {1, 0});
    across({ring.right(), y}, {-1, 0});
  }
  return seen;
}

// Every picture shipped as a background (the default beside the program, the
// others in the background package), and the plain board.
std::vector<QString> shippedBackgrounds() {
  std::vector<QString> files{QString()};
  for (const char* folder : {ZD_SOURCE_DIR "/data", ZD_SOURCE_DIR "/data/backgrounds"}) {
    const QDir data(QString::fromUtf8(folder));
    for (const QString& name :
         data.entryList({"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"}, QDir::Files, QDir::Name)) {
      files.push_back(data.absoluteFilePath(name));
    }
  }
  return files;
}

TEST(KeyboardPlay, TheRingStandsOutOnEveryShippedBackground) {
  const std::vector<QString> backgrounds = shippedBackgrounds();
  ASSERT_GE(backgrounds.size(), 5u) << "the shipped backgrounds were not found";
  for (const QString& file : backgrounds) {
    for (const bool stretched : {false, true}) {
      const std::string background = file.isEmpty() ? "the plain board" : file.toStdString();
      SCOPED_TRACE(background + (stretched ? ", stretched" : ""));
      if (file.isEmpty() && stretched) continue;
      KeyboardWindow w;
      const QImage picture = file.isEmpty() ? QImage() : QImage(file);
      ASSERT_EQ(picture.isNull(), file.isEmpty());
      w.form.setBackgroundPicture(picture, stretched);
      w.roll({1, 2, 3, 4, 5, 6});
      w.key(Qt::Key_2);  // Deselect takes the focus too
      const int dpr = qRound(w.form.devicePixelRatioF());
      for (const char* element : {"Pic1", "Pic6", "Roll", "deselect", "platta1", "platta6",
                                  "platta10", "platta13", "platta17", "platta20"}) {
        SCOPED_TRACE(element);
        ASSERT_TRUE(w.tabTo(element));
        ASSERT_TRUE(w.ring()->isVisible());
        const QImage focused = w.form.grab().toImage();
        const QRect ring(w.ring()->mapTo(&w.form, QPoint(0, 0)) * dpr, w.ring()->size() * dpr);
        // The ring lies around the element, clear of it.
        QRect around = w.find<QWidget>(element)->geometry();
        EXPECT_TRUE(w.ring()->geometry().contains(around)) << "the ring covers its element";
        w.dropFocus();
        ASSERT_FALSE(w.ring()->isVisible());
        const QImage unfocused = w.form.grab().toImage();

        const RingSeen seen = measureRing(focused, unfocused, ring, 4 * dpr, 4 * dpr);
        EXPECT_EQ(seen.narrowestLine, 2 * dpr);
        EXPECT_EQ(seen.widestLine, 2 * dpr);
        EXPECT_GE(seen.lineAgainstNeighbours, 3.0);
        EXPECT_GE(seen.bandAgainstBoard, 3.0);
      }
    }
  }
}

TEST(KeyboardPlay, TheRingShowsOnlyWhenTheKeyboardMovedTheFocus) {
  KeyboardWindow w;
  w.roll({1, 2, 3, 4, 5, 6});  // Roll takes the focus from the mouse
  EXPECT_EQ(w.focused(), "Roll");
  EXPECT_FALSE(w.ring()->isVisible());
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* focused;
    bool ring;
  };
  const Step steps[] = {
      {"a digit moves no focus", [&] { w.key(Qt::Key_1); }, "Roll", false},
      {"Tab", [&] { w.key(Qt::Key_Tab); }, "deselect", true},
      {"an arrow", [&] { w.key(Qt::Key_Left); }, "deselect", true},
      {"the mouse on Roll", [&] { w.roll({3, 3, 3, 3, 3}); }, "Roll", false},
      {"Space works the focused button, and moves no focus",
       [&] {
         w.queue({4, 4, 4, 4, 4});
         w.key(Qt::Key_Space);
       },
       // the last roll: Roll is disabled and the focus goes to the first die
       "Pic1", false},
      {"Shift+Tab", [&] { w.key(Qt::Key_Backtab, Qt::ShiftModifier); }, "platta20", true},
      {"a click on a die leaves the focus", [&] { w.click("Pic2"); }, "platta20", true},
      {"Roll's mnemonic clicks it without moving the focus",
       [&] {
         w.book("platta13", {5, 5, 5, 5, 5, 5});  // rolls again
         w.awaitAutoRoll();
         w.roll({6, 6, 6, 6, 6, 6});  // the mouse again, then the focus nowhere
         w.dropFocus();
         w.queue({1, 1, 1, 1, 1, 1});
         w.key(Qt::Key_R, Qt::AltModifier);
         ASSERT_TRUE(QTest::qWaitFor([&w] { return w.dice.exhausted(); })) << "no roll";
       },
       "nothing", false},
      {"Tab after the mouse", [&] { w.key(Qt::Key_Tab); }, "Pic1", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(w.focused(), step.focused);
    EXPECT_EQ(w.ring()->isVisible(), step.ring);
  }
  // With the window in the background the ring goes, and comes back with it.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(w.ring()->isVisible());
  w.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  EXPECT_TRUE(w.ring()->isVisible());
}

// A mouse player sees and does exactly what the board without keyboard play
// shows: the same pictures after every click, and no tool tip more.
TEST(KeyboardPlay, AMousePlayerSeesNothingOfIt) {
  GameWindow plain;
  KeyboardWindow keyed;
  struct Step {
    const char* clicked;
    std::vector<int> faces;
  };
  const Step steps[] = {
      {"Roll", {1, 1, 2, 2, 3, 3}}, {"Pic1", {}},         {"Pic3", {}},
      {"Roll", {4, 4, 4, 4}},       {"Roll", {5, 5, 5, 5}},  // no roll left: Roll is disabled
      {"deselect", {}},             {"but07_onepair", {6, 6, 6, 6, 6, 1}},
      {"platta2", {1, 2, 3, 4, 5, 6}}, {"platta2", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.clicked);
    std::vector<QImage> seen;
    for (GameWindow* w : {static_cast<GameWindow*>(&plain), static_cast<GameWindow*>(&keyed)}) {
      w->form.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w->form));
      w->queue(step.faces);
      w->click(step.clicked);
      if (w->find<QTimer>("Timer1")->isActive()) w->awaitAutoRoll();
      seen.push_back(w->form.grab().toImage());
    }
    EXPECT_TRUE(seen[0] == seen[1]) << "the board looks different";
  }
  for (QWidget* element : keyed.form.findChildren<QWidget*>()) {
    SCOPED_TRACE(element->objectName().toStdString());
    QWidget* twin = plain.form.findChild<QWidget*>(element->objectName());
    if (twin != nullptr) {
      EXPECT_EQ(element->toolTip(), twin->toolTip());
    }
  }
}

// The keys the manual page lists for the board are the keys it answers: each
// is taken on an open category, where a label by itself would pass it on.
TEST(KeyboardPlay, EveryKeyItNamesIsAnswered) {
  KeyboardWindow w;
  w.roll({1, 2, 3, 4, 5, 6});
  w.dialogs.yesNoAnswers.assign(4, false);  // the zero questions Space and Return ask
  for (const QString& name : KeyboardPlay::keyNames()) {
    SCOPED_TRACE(name.toStdString());
    const QKeyCombination key = QKeySequence::fromString(name)[0];
    ASSERT_NE(key.key(), Qt::Key_unknown);
    QWidget* area = w.find<QWidget>("platta11");  // four of a kind: 0, so nothing is booked
    area->setFocus(Qt::TabFocusReason);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(area, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(w.text("po11"), "");
  }
}

}  // namespace
}  // namespace zd::test
