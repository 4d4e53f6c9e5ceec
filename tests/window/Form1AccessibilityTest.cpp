/*
 * Checks what assistive technology meets on the game window: the roles, names, states and actions
 * given for dice, labels, click areas, menu items and the Roll button. Tests on a WindowUnderTest
 * look at the commands that reach its log, while tests on a GameWindow play with chosen dice and
 * read the board afterwards. The helpers at the top fetch a widget's accessible interface, run its
 * press action and send the posted events before returning, so most expectations can follow at
 * once. The last test plays one list of steps in two windows, by clicks and by presses, and wants
 * equal boards after each step.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <array>
#include <functional>

#include "tests/window/GameWindow.h"
#include "tests/window/WindowDoubles.h"

namespace zd::test {
namespace {

using Log = std::vector<std::string>;

// Returns Qt's cached interface, which the caller must not delete. ASSERT_NE cannot be used in a
// function that returns a value, so a missing interface is recorded as a failure and null is still
// handed back.
QAccessibleInterface* accessible(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(iface, nullptr);
  return iface;
}

// A widget without an action interface counts as offering no press. Only the listed names are
// asked here, while press() runs the action whether it is listed or not.
bool offersPress(QWidget* widget) {
  QAccessibleActionInterface* actions = accessible(widget)->actionInterface();
  return actions != nullptr &&
         actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// What assistive technology does with the press action, whether the interface
// lists it or not; the press comes through the event loop.
void press(QWidget* widget) {
  QAccessibleActionInterface* actions = accessible(widget)->actionInterface();
  // A fatal assertion leaves only this helper, so the calling test goes on with its own
  // expectations.
  ASSERT_NE(actions, nullptr) << widget->objectName().toStdString();
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::sendPostedEvents();
}

// One window serves all rows, so a row starts by clearing the log and ends by undoing its own
// enabling. The expected log does double duty: it says which command the press must reach and, by
// being empty or not, whether a press may be offered.
TEST(Form1Accessibility, ClickableLabelsArePressableButtonsThatRouteLikeALeftClick) {
  WindowUnderTest w;
  w.form.SetDiceVisible(true);
  struct Case {
    const char* name;
    const char* element;
    bool enable;  // deselect or category label enabled before the press
    QAccessible::Role role;
    const char* accessibleName;
    Log expected;  // the press is offered exactly when it does something
  };
  const auto button = QAccessible::Button;
  const auto text = QAccessible::StaticText;
  const auto checkBox = QAccessible::CheckBox;
  const Case cases[] = {
      {"first die", "Pic1", false, checkBox, "Die 1", {"ToggleDie 1"}},
      {"sixth die", "Pic6", false, checkBox, "Die 6", {"ToggleDie 6"}},
      {"deselect enabled", "deselect", true, button, "Deselect", {"DeselectAll"}},
      {"deselect disabled", "deselect", false, button, "Deselect", {}},
      {"category label enabled", "but07_onepair", true, button, "One pair", {"BookCategory 7"}},
      {"category label disabled", "but07_onepair", false, button, "One pair", {}},
      {"Yatzy label enabled", "but20_yatzy", true, button, "Yatzy (all same)", {"BookCategory 20"}},
      {"click area of Ones", "platta1", false, button, "Ones", {"BookCategory 1"}},
      {"click area of Chance", "platta13", false, button, "Chance (any)", {"BookCategory 13"}},
      {"Local", "Label1", false, button, "Local", {"ShowLocalTable"}},
      {"Global", "Label3", false, button, "Global", {"ShowGlobalTable"}},
      {"points label", "po7", false, text, "", {}},
      {"high-score row", "top3", false, text, "3. top3", {}},
      {"message line", "info", false, text, "Welcome - Roll the dices!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.commands.log.clear();
    QWidget* element = w.find(c.element);
    ASSERT_NE(element, nullptr);
    if (c.enable) element->setEnabled(true);
    QAccessibleInterface* iface = accessible(element);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.accessibleName);
    EXPECT_EQ(iface->state().disabled, !element->isEnabled());
    // The click area of Ones expects "BookCategory 1" and so must list a press; the points label
    // expects nothing and must list none.
    EXPECT_EQ(offersPress(element), !c.expected.empty());
    // Rows that offer no press are pressed too, to show that nothing happens. Even a plain text
    // label therefore needs an action interface, or press() fails.
    press(element);
    EXPECT_EQ(w.commands.log, c.expected);
    EXPECT_FALSE(w.form.mainMenu()->isVisible());
    // Puts the element back for the rows after it: "deselect disabled" uses the same element as
    // the row before and relies on it being disabled again.
    if (c.enable) element->setEnabled(false);
  }
}

// A die is a check box, checked exactly while the board shows it held, which
// its toggle action changes as a click does.
TEST(Form1Accessibility, DiceAreCheckBoxesCheckedWhileHeld) {
  // The steps below run in this one game, so what is held carries over from step to step and their
  // order matters.
  GameWindow w;
  const auto checked = [&w](int die) {
    const QAccessible::State state =
        accessible(w.find<QWidget>("Pic" + std::to_string(die)))->state();
    EXPECT_TRUE(state.checkable);
    return state.checked != 0;
  };
  // Runs the toggle action, which has to be listed, and sends the posted events so that the held
  // state can be read straight away.
  const auto toggle = [&w](int die) {
    QAccessibleActionInterface* actions =
        accessible(w.find<QWidget>("Pic" + std::to_string(die)))->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::sendPostedEvents();
  };
  using Checked = std::array<bool, 6>;
  // Reads all six dice, with die 1 at index 0. With dice 2 and 5 held the result is {false, true,
  // false, false, true, false}.
  const auto all = [&] {
    Checked now{};
    for (int die = 1; die <= 6; ++die) now[static_cast<std::size_t>(die - 1)] = checked(die);
    return now;
  };
  // The expected array is the whole held row after the step, so a die that changes by mistake
  // fails as well. An empty initializer means that no die is held.
  struct Step {
    const char* name;
    std::function<void()> act;
    Checked expected;
  };
  // Two held dice leave four free, which is why the second roll is given four faces. Releasing die
  // 5 then leaves die 2 alone for the booking to release.
  const Step steps[] = {
      {"before the first roll", [] {}, {}},
      {"rolled", [&] { w.roll({1, 2, 3, 4, 5, 6}); }, {}},
      {"two held", [&] { toggle(2); w.click("Pic5"); }, {false, true, false, false, true, false}},
      {"a roll keeps them", [&] { w.roll({6, 6, 6, 6}); }, {false, true, false, false, true, false}},
      {"one released", [&] { toggle(5); }, {false, true, false, false, false, false}},
      {"the booking releases all",
       [&] {
         // The six faces are for the automatic roll that follows the booking, and the held row is
         // read only after that roll.
         w.book("platta13", {1, 1, 1, 1, 1, 1});
         w.awaitAutoRoll();
       },
       {}},
      {"held again, then Deselect", [&] { toggle(1); w.click("deselect"); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(all(), step.expected);
  }
}

// Every item that opens a submenu says so, in the main menu and in the menu
// bar's, and is still found among its menu's children where assistive
// technology looks for it; its action opens the submenu. Other items keep
// their captions.
TEST(Form1Accessibility, MenuItemsThatOpenASubmenuSaySo) {
  WindowUnderTest w;
  w.form.show();
  QMenu* barMenu = w.form.menuBar()->actions().at(0)->menu();
  ASSERT_NE(barMenu, nullptr);
  for (QMenu* menu : {w.form.mainMenu(), barMenu}) {
    SCOPED_TRACE(menu->objectName().toStdString());
    QAccessibleInterface* menuAccessible = accessible(menu);
    // The loop uses k both for the accessible child and for the menu's action, so the two lists
    // must match in length and order, separators included.
    ASSERT_EQ(menuAccessible->childCount(), menu->actions().size());
    int submenus = 0;
    for (int k = 0; k < menuAccessible->childCount(); ++k) {
      QAction* action = menu->actions().at(k);
      if (action->isSeparator()) continue;
      SCOPED_TRACE(action->text().toStdString());
      QAccessibleInterface* item = menuAccessible->child(k);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      EXPECT_EQ(menuAccessible->indexOfChild(item), k);
      EXPECT_EQ(item->parent()->object(), menu);
      // The accessible name leaves out the mnemonic mark: "&Actions" has to read "Actions
      // submenu", and "&New game" just "New game".
      QString caption = action->text();
      caption.remove(QLatin1Char('&'));
      if (action->menu() == nullptr) {
        EXPECT_EQ(item->text(QAccessible::Name), caption);
        continue;
      }
      ++submenus;
      EXPECT_EQ(item->text(QAccessible::Name), caption + QStringLiteral(" submenu"));
      // The menu has to be on screen before its item can open a submenu from it, so the test waits
      // until the window is exposed.
      menu->popup(QPoint(0, 0));
      ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
      QAccessibleActionInterface* actions = item->actionInterface();
      ASSERT_NE(actions, nullptr);
      actions->doAction(QAccessibleActionInterface::showMenuAction());
      // The submenu may appear a little later than the action returns, hence the wait instead of a
      // single look.
      EXPECT_TRUE(QTest::qWaitFor([action] { return action->menu()->isVisible(); }));
      EXPECT_EQ(menu->activeAction(), action);
      EXPECT_TRUE(item->state().focused);
      menu->hide();
    }
    // Guards against a loop that found no submenus and so checked nothing; Actions, Options, Web
    // and Help make four.
    EXPECT_GE(submenus, 4);
  }
}

// Roll is a QPushButton, unlike the labels above, and its press arrives later than press()
// returns. The test waits for the log to fill and then wants exactly one RollDice in it.
TEST(Form1Accessibility, RollKeepsThePushButtonsOwnPress) {
  WindowUnderTest w;
  auto* roll = w.find<QPushButton>("Roll");
  EXPECT_EQ(accessible(roll)->role(), QAccessible::Button);
  EXPECT_EQ(accessible(roll)->text(QAccessible::Name).toStdString(), "Roll");
  ASSERT_TRUE(offersPress(roll));
  press(roll);
  // A push button's press clicks it a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.commands.log.empty(); }));
  EXPECT_EQ(w.commands.log, Log{"RollDice"});
}

// The same die is pressed with the box open and again after it closes. The second press shows that
// the box was what held the first one back.
TEST(Form1Accessibility, NoPressReachesTheBoardWhileABoxIsOpen) {
  WindowUnderTest w;
  w.form.show();
  QDialog box(&w.form);
  // Modality has to be set before show(), since changing it on a visible window has no effect
  // until it is shown again.
  box.setModal(true);
  box.show();
  press(w.find("Pic1"));
  press(w.find("platta1"));
  EXPECT_EQ(w.commands.log, Log{});
  box.close();
  press(w.find("Pic1"));
  EXPECT_EQ(w.commands.log, Log{"ToggleDie 1"});
}

// Everything a player sees or hears of the board, one line for each label.
Log boardAsSeen(GameWindow& w) {
  Log lines;
  // Both windows are built alike, so their labels come in the same order and the lists can be
  // compared line by line.
  for (QLabel* label : w.form.findChildren<QLabel*>()) {
    const QImage picture = label->pixmap().toImage();
    // A hash keeps the line short when a comparison fails, yet still differs when the pixels do.
    const QByteArray pictureHash =
        QCryptographicHash::hash(QByteArrayView(picture.constBits(), picture.sizeInBytes()),
                                 QCryptographicHash::Md5)
            .toHex();
    lines.push_back(label->objectName().toStdString() + " text=" + label->text().toStdString() +
                    " name=" + accessible(label)->text(QAccessible::Name).toStdString() +
                    (label->isEnabled() ? " enabled" : " disabled") +
                    (label->isHidden() ? " hidden" : " shown") +
                    " colour=" + label->palette().color(QPalette::WindowText).name().toStdString() +
                    " picture=" + pictureHash.toStdString());
  }
  lines.push_back(std::string("Roll ") +
                  (w.find<QPushButton>("Roll")->isEnabled() ? "enabled" : "disabled"));
  // Sounds and boxes are listed from the start of the game, so a difference in an earlier step
  // stays visible in later ones.
  for (const std::string& sound : w.player.played) lines.push_back("sound " + sound);
  for (const Box& box : w.dialogs.shown) lines.push_back("box " + box.text);
  return lines;
}

TEST(Form1Accessibility, PressesPlayTheGameAsClicksDo) {
  struct Step {
    const char* name;
    const char* element;
    bool pressed;            // through assistive technology; else clicked in both games
    std::vector<int> faces;  // for the roll the step causes, at once or after a booking
    const char* watched;     // an element whose accessible name shows the step's effect
    const char* watchedName;
  };
  // The rows continue one game. The roll 1 1 1 2 3 4 books 3 on Ones, the automatic roll 2 2 2 5 6
  // 6 books 6 on Twos, and the last row therefore expects a total of 9.
  const Step steps[] = {
      {"closed category before the first roll",
       "but01_ones",
       true,
       {},
       "info",
       "Welcome - Roll the dices!"},
      {"click area before the first roll",
       "platta1",
       true,
       {},
       "info",
       "Welcome - Roll the dices!"},
      {"roll", "Roll", false, {1, 1, 1, 2, 3, 4}, "Pic4", "Die 4: 2"},
      {"hold a die", "Pic1", true, {}, "Pic1", "Die 1: 1, held"},
      {"hold another", "Pic2", true, {}, "Pic2", "Die 2: 1, held"},
      {"release the first", "Pic1", true, {}, "Pic1", "Die 1: 1"},
      {"deselect", "deselect", true, {}, "Pic2", "Die 2: 1"},
      {"deselect with nothing held", "deselect", true, {}, "total", "Total score: 0 p"},
      {"hold the third", "Pic3", true, {}, "total", "Selected: 1 p  Total score: 0 p"},
      {"book on the label", "but01_ones", true, {2, 2, 2, 5, 6, 6}, "po1", "3"},
      {"book through the click area", "platta2", true, {3, 3, 3, 3, 1, 2}, "po2", "6"},
      {"booked category", "but01_ones", true, {}, "po1", "3"},
      {"click area of a booked category", "platta1", true, {}, "total", "Total score: 9 p"},
  };
  GameWindow clicked;
  GameWindow pressed;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (GameWindow* w : {&clicked, &pressed}) {
      // Faces are queued before the step, because the step itself or the automatic roll after it
      // uses them up. Steps that cause no roll queue none.
      w->queue(step.faces);
      if (w == &pressed && step.pressed) {
        press(w->find<QWidget>(step.element));
      } else {
        w->click(step.element);
      }
      // A booking ends the turn with an automatic roll.
      if (w->find<QTimer>("Timer1")->isActive()) w->awaitAutoRoll();
    }
    // Equal boards alone would also pass if neither window reacted, so one named element is
    // checked against a fixed text.
    EXPECT_EQ(accessible(pressed.find(step.watched))->text(QAccessible::Name).toStdString(),
              step.watchedName);
    EXPECT_EQ(boardAsSeen(pressed), boardAsSeen(clicked));
  }
}

}  // namespace
}  // namespace zd::test
