// The advisor's hint through the window: F8 on a scripted throw, what the
// board shows and says while it stands, and what ends it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QFrame>

#include "advisor/Advisor.h"
#include "tests/window/GameWindow.h"

namespace zd::test {
namespace {

class AdvisorHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  }
  void pressF8() { QTest::keyClick(&w.form, Qt::Key_F8); }
  bool hintArrives() {
    return QTest::qWaitFor([this] { return w.hint.showing(); }, 5000);
  }
  std::string boardDescription() const {
    return QAccessible::queryAccessibleInterface(w.form.centralWidget())
        ->text(QAccessible::Description)
        .toStdString();
  }
  // The outline lies around the element, drawn above it.
  static bool outlines(const QFrame* frame, const QWidget* element) {
    return frame->isVisible() && frame->geometry().contains(element->geometry());
  }

  GameWindow w;
};

TEST_F(AdvisorHintTest, MarksTheBookingAndSaysItUntilTheNextAction) {
  w.roll({6, 6, 6, 6, 6, 6});
  ASSERT_EQ(w.text("info"), "ALL SAME! +5 p");
  QLabel* info = w.find("info");
  const QFont designed = info->font();

  pressF8();
  ASSERT_TRUE(hintArrives());
  EXPECT_EQ(w.text("info"), "Book Yatzy (all same): 136 p");
  EXPECT_LE(QFontMetrics(info->font()).horizontalAdvance(info->text()), info->contentsRect().width())
      << "cut short";
  EXPECT_EQ(boardDescription(), "Book Yatzy (all same): 136 p");
  EXPECT_TRUE(outlines(w.hint.categoryOutline(CategoryId::Yatzy), w.find("but20_yatzy")));
  for (int d = 1; d <= 6; ++d) EXPECT_FALSE(w.hint.dieOutline(d)->isVisible());
  // The hint changes nothing of the game.
  EXPECT_EQ(w.game.state().scorecard.total, 5);
  EXPECT_FALSE(w.game.state().die(1).selected);

  w.click("Pic1");
  EXPECT_FALSE(w.hint.showing());
  EXPECT_EQ(w.text("info"), "ALL SAME! +5 p");
  EXPECT_EQ(info->font(), designed) << "the message line keeps the hint's size";
  EXPECT_EQ(boardDescription(), "");
  EXPECT_FALSE(w.hint.categoryOutline(CategoryId::Yatzy)->isVisible());
  EXPECT_TRUE(w.game.state().die(1).selected);
}

TEST_F(AdvisorHintTest, OutlinesTheDiceToHold) {
  w.roll({6, 2, 5, 5, 1, 3});
  const advisor::Advice advice = advisor::Advisor().advise(w.game.state());
  ASSERT_EQ(advice.action, advisor::Advice::Action::Roll);
  const std::string words = advisor::describe(advice, w.game.state().faces());

  pressF8();
  ASSERT_TRUE(hintArrives());
  EXPECT_EQ(w.text("info"), words);
  EXPECT_EQ(boardDescription(), words);
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE("die " + std::to_string(d));
    const bool held = advice.hold[static_cast<std::size_t>(d - 1)];
    EXPECT_EQ(outlines(w.hint.dieOutline(d), w.find("Pic" + std::to_string(d))), held);
  }

  // The next roll is the next action: the hint goes before it rolls.
  w.roll({1, 2, 3, 5, 6, 2});
  EXPECT_FALSE(w.hint.showing());
  EXPECT_EQ(w.text("info"), "Welcome - Roll the dices!");
  for (int d = 1; d <= 6; ++d) EXPECT_FALSE(w.hint.dieOutline(d)->isVisible());
}

// A die held now that the advice lets go is named and outlined in a look of
// its own: a dashed orange band where a die to hold has a whole cyan one.
TEST_F(AdvisorHintTest, NamesAndOutlinesTheDiceToRelease) {
  w.roll({6, 6, 6, 6, 2, 1});
  w.click("Pic5");
  w.click("Pic6");
  const advisor::Advice advice = advisor::Advisor().advise(w.game.state());
  ASSERT_EQ(advice.action, advisor::Advice::Action::Roll);
  ASSERT_EQ(advice.release, (std::array<bool, 6>{false, false, false, false, true, true}));

  pressF8();
  ASSERT_TRUE(hintArrives());
  EXPECT_EQ(w.text("info"), "Release 1, 2; hold 6, 6, 6, 6");
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE("die " + std::to_string(d));
    EXPECT_TRUE(outlines(w.hint.dieOutline(d), w.find("Pic" + std::to_string(d))));
    // The outline as drawn: its top left corner, and its top side just after a dash.
    const QImage drawn = const_cast<QFrame*>(w.hint.dieOutline(d))->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(1, 1), d <= 4 ? QColor(0, 230, 255) : QColor(255, 140, 0));
    EXPECT_EQ(drawn.pixelColor(8, 1) == drawn.pixelColor(1, 1), d <= 4);
  }
  // The hint changes no die.
  EXPECT_TRUE(w.game.state().die(5).selected);
  EXPECT_FALSE(w.game.state().die(1).selected);
}

TEST_F(AdvisorHintTest, ANewerActionDropsTheAdviceOnItsWay) {
  w.roll({6, 6, 6, 6, 6, 6});
  pressF8();
  w.click("Pic2");  // before the advice can have come back
  EXPECT_FALSE(QTest::qWaitFor([this] { return w.hint.showing(); }, 300));
  EXPECT_EQ(w.text("info"), "ALL SAME! +5 p");
}

TEST_F(AdvisorHintTest, WaitsForTheNextTurnsRoll) {
  w.roll({6, 6, 6, 6, 6, 6});
  w.book("but20_yatzy", {1, 2, 3, 4, 5, 6});
  pressF8();  // the dice still show the turn that ended
  EXPECT_FALSE(QTest::qWaitFor([this] { return w.hint.showing(); }, 50));
  w.awaitAutoRoll();
  pressF8();
  ASSERT_TRUE(hintArrives());
  EXPECT_EQ(w.text("info"), "Book Fu. straight 1-6: 21 p");
}

TEST_F(AdvisorHintTest, BeforeTheFirstRollItSaysRoll) {
  pressF8();
  ASSERT_TRUE(hintArrives());
  EXPECT_EQ(w.text("info"), "Roll all dice");
  w.roll({1, 2, 3, 5, 6, 2});
  EXPECT_EQ(w.text("info"), "Welcome - Roll the dices!");
}

}  // namespace
}  // namespace zd::test
