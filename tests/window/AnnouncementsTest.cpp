// What assistive technology is told without a move of the focus, through the
// real window and game, on a display where it is taken to be listening.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "game/Categories.h"
#include "tests/support/RequiredPrograms.h"
#include "tests/window/GameWindow.h"
#include "tests/window/highscores/TopTenWindow.h"

namespace zd::test {
namespace {

using Said = std::vector<std::string>;

// Every notification raised, with its words as they were then. The bridge to
// the accessibility bus stands aside while it records.
struct Heard {
  // Qt takes a plain function as update handler, with no object attached, so record finds its list
  // through this static pointer. Keep one Heard alive at a time: a second would redirect the
  // pointer and clear it at its end.
  static inline Said* lines = nullptr;
  Said said;
  QAccessible::UpdateHandler before;

  Heard() : before(QAccessible::installUpdateHandler(&record)) { lines = &said; }
  // The former handler returns first, so that no event reaches record once lines is null.
  ~Heard() {
    QAccessible::installUpdateHandler(before);
    lines = nullptr;
  }
  // Lets through only the showing of an element with the notification role; focus moves and other
  // updates are dropped. The words are copied at once, since the element may change or vanish
  // later.
  static void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface != nullptr &&
        iface->role() == QAccessible::Notification) {
      lines->push_back(iface->text(QAccessible::Name).toStdString());
    }
  }
  // Hands over the lines and leaves the list empty, so the next call returns only what was said
  // since.
  Said take() { return std::exchange(said, {}); }
};

// Processes events while it waits, for up to 5 seconds, since the active state can change as they
// arrive.
bool listening() {
  return QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
}

// Both macros at the end return from the calling function, so this belongs directly in a test
// body; inside a helper it would leave only the helper.
#define ZD_REQUIRE_LISTENING()                                                           \
  if (listening()) {                                                                     \
  } else if (runningOnCi())                                                              \
    GTEST_FAIL() << "no assistive technology bus (tests/window/on-accessibility-bus.sh)"; \
  else                                                                                   \
    GTEST_SKIP() << "no assistive technology bus: needs Xvfb and at-spi2-core"

// The steps play one continuous game, so each depends on the dice, total and rolls left by those
// before it. Unused rolls carry over: 1 left, plus 3 for the new turn, less the automatic roll,
// gives 3.
TEST(Announcements, EachCommandTellsWhatItChangedOnTheBoard) {
  ZD_REQUIRE_LISTENING();
  GameWindow w;
  Heard heard;
  struct Step {
    const char* name;
    std::function<void()> act;
    Said said;
  };
  const auto press = [&w](const char* element) { w.form.press(w.find<QWidget>(element)); };
  const Step steps[] = {
      {"the first roll", [&] { w.roll({1, 1, 2, 2, 3, 3}); }, {"Rolled 1, 1, 2, 2, 3, 3; 2 rolls left"}},
      {"a die held away from the focus", [&] { press("Pic3"); }, {"Die 3: 2, held"}},
      {"and released", [&] { press("Pic3"); }, {"Die 3: 2, released"}},
      {"the focused die says it itself",
       [&] {
         // A widget gets the keyboard focus only in an active window, so activation is awaited
         // before setFocus.
         w.form.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
         w.find<QWidget>("Pic4")->setFocus();
         press("Pic4");
       },
       {}},
      {"Deselect", [&] { press("deselect"); }, {"All dice released"}},
      {"Deselect with nothing held", [&] { press("deselect"); }, {}},
      {"six equal faces",
       [&] {
         // Holds the two ones of the first roll, so the next roll needs just four faces. The
         // take() discards the two "held" lines, leaving only the roll to compare.
         press("Pic1");
         press("Pic2");
         heard.take();
         w.roll({1, 1, 1, 1});
       },
       {"Rolled 1, 1, 1, 1, 1, 1; 1 roll left. ALL SAME! +5 p"}},
      {"a booking and the next turn's roll",
       [&] {
         // The faces given to book are those of the next turn's automatic roll. The total is 5 for
         // six equal faces plus 106 for the booking, 111.
         w.book("but20_yatzy", {4, 4, 4, 4, 4, 4});
         w.awaitAutoRoll();
       },
       {"Yatzy (all same), 100 + 6 points; total 111",
        "Rolled 4, 4, 4, 4, 4, 4; 3 rolls left. ALL SAME! +5 p"}},
      {"a zero, confirmed",
       [&] {
         // Six fours hold no ones, so the booking asks for confirmation, and the answer must be
         // queued beforehand. The total still grows from 111 to 116 through the +5 of the roll.
         w.dialogs.yesNoAnswers.push_back(true);
         w.book("but01_ones", {5, 5, 5, 5, 5, 5});
         w.awaitAutoRoll();
       },
       {"Ones, 0 points; total 116", "Rolled 5, 5, 5, 5, 5, 5; 5 rolls left. ALL SAME! +5 p"}},
      {"a zero, declined",
       [&] {
         w.dialogs.yesNoAnswers.push_back(false);
         w.click("but02_twos");
       },
       {}},
      {"the upper section reaches the bonus at the next roll",
       [&] {
         // Each entry pairs the category to book with the faces of the following turn. The first
         // books the fives still lying there: 116 + 5 + 30 = 151. Then come 151 + 5 + 36 = 192 and
         // 192 + 5 + 24 = 221; the bonus is told with the roll after that.
         const std::pair<const char*, std::vector<int>> turns[] = {
             {"but05_fives", {6, 6, 6, 6, 6, 6}},
             {"but06_sixes", {4, 4, 4, 4, 4, 4}},
             {"but04_fours", {1, 2, 3, 4, 5, 6}}};
         for (const auto& [category, nextFaces] : turns) {
           w.book(category, nextFaces);
           w.awaitAutoRoll();
         }
       },
       {"Fives, 30 points; total 151", "Rolled 6, 6, 6, 6, 6, 6; 7 rolls left. ALL SAME! +5 p",
        "Sixes, 36 points; total 192", "Rolled 4, 4, 4, 4, 4, 4; 9 rolls left. ALL SAME! +5 p",
        "Fours, 24 points; total 221", "Bonus! +100 p. Rolled 1, 2, 3, 4, 5, 6; 11 rolls left"}},
      {"a new game",
       [&] {
         w.dialogs.yesNoAnswers.push_back(true);
         w.form.action(MenuItem::NewGame)->trigger();
       },
       {"New game. Roll the dices!"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The comparison is exact, so an extra or missing line fails the step that caused it.
    step.act();
    EXPECT_EQ(heard.take(), step.said);
  }
}

// The roll after the last booking ends the game: its total as the scoreboard
// shows it, then the new game, whose hidden dice tell no faces.
TEST(Announcements, TheEndOfAGameTellsItsTotalAndTheNewGame) {
  ZD_REQUIRE_LISTENING();
  GameWindow w;
  // One Yes per category covers a zero confirmation at every booking.
  w.dialogs.yesNoAnswers.assign(kCategoryCount, true);
  w.roll({1, 2, 3, 4, 5, 6});
  const auto& categories = allCategories();
  // Stops before the last category, which is booked below once recording has begun.
  for (std::size_t k = 0; k + 1 < categories.size(); ++k) {
    w.book(std::string(categories[k].control), {1, 2, 3, 4, 5, 6});
    w.awaitAutoRoll();
  }
  Heard heard;
  w.book(std::string(categories.back().control), {2, 2, 2, 2, 2, 2});
  w.awaitAutoRoll();
  ASSERT_EQ(w.dialogs.messages().size(), 1u) << "the scoreboard";
  const std::string scoreboard = w.dialogs.messages()[0].text;
  // The total is what follows the last tab of the scoreboard text.
  const std::string total = scoreboard.substr(scoreboard.rfind('\t') + 1);
  const Said said = heard.take();
  ASSERT_EQ(said.size(), 3u);
  // A starts-with check: rfind from position 0 matches at the very beginning or not at all, which
  // leaves the total at the end open.
  EXPECT_EQ(said[0].rfind(std::string(categories.back().caption) + ", 0 points; total ", 0), 0u)
      << said[0];
  EXPECT_EQ(said[1], "Game over, " + total + " points");
  EXPECT_EQ(said[2], "New game. Roll the dices!");
}

// A game that enters the top ten: its total, then the row it took, as the
// board's table shows it after the name prompt.
TEST(Announcements, ANewTopTenRowIsTold) {
  ZD_REQUIRE_LISTENING();
  TopTenWindow w;
  // Queued before the game because the name prompt opens during playGame. The ampersand, which Qt
  // labels can take as a shortcut mark, must be told as typed.
  w.boxes.textAnswers.push_back("Ann & Bo");
  Heard heard;
  w.playGame();
  // The expected points come from the saved first row, the one the new entry takes.
  const std::string total = w.store.GetINIValue("Top10", "po1", w.ini);
  EXPECT_EQ(heard.take(), (Said{"Game over, " + total + " points",
                                "New in the top ten: 1. Ann & Bo, " + total + " points"}));
}

}  // namespace
}  // namespace zd::test
