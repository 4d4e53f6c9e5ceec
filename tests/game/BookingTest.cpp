/*
 * Drives bookings through the game controller inside a GameHarness and checks what reaches the
 * scorecard, the board, the sounds and the dialogs. Fixed faces are fed in with roll, or a turn is
 * booked with playTurn and followed by autoRoll; then BookCategory is called and the state
 * compared with the board. Each case builds its own harness, so no booking leaks into the next. A
 * booking closes the row, adds three rolls and arms the automatic roll. One worth zero may first
 * ask a yes/no question, and a No leaves the turn as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Categories.h"
#include "tests/support/GameHarness.h"

namespace zd {
namespace {

using enum CategoryId;
using test::GameHarness;

TEST(Booking, ShowsThePointsInTheCategoryTexts) {
  struct Case {
    const char* name;
    std::vector<int> faces;
    CategoryId category;
    const char* info;
    const char* result;
    bool lightRed;
    int points;
  };
  // Yatzy is the row where the shown result and the points differ: six fours are worth 100 + 24 =
  // 124, but the result says 24 and the info text spells out the sum. Light red marks a category's
  // maximum, such as 6 + 6 + 6 + 6 + 5 + 5 = 34 in Tower.
  const Case cases[] = {
      {"six ones in Ones", {1, 1, 1, 1, 1, 1}, Ones, "Ones: 6 p", "6", true, 6},
      {"three fours in Fours", {4, 1, 4, 2, 4, 6}, Fours, "Fours: 12 p", "12", false, 12},
      {"three fives in Three of a kind", {5, 5, 2, 3, 5, 1}, ThreeOfAKind,
       "Three of a kind: 15 p", "15", false, 15},
      {"six sixes in Chance", {6, 6, 6, 6, 6, 6}, Chance, "Chance: 36 p", "36", true, 36},
      {"low Chance", {1, 1, 1, 1, 1, 2}, Chance, "Chance: 7 p", "7", false, 7},
      {"small straight", {5, 4, 3, 2, 1, 1}, SmallStraight, "Small straight: 15 p", "15", true,
       15},
      {"highest tower", {6, 6, 6, 6, 5, 5}, Tower, "Tower: 34 p", "34", true, 34},
      {"six fours in Yatzy", {4, 4, 4, 4, 4, 4}, Yatzy, "Yatzy! 100 + 24 p", "24", false, 124},
      {"six sixes in Yatzy", {6, 6, 6, 6, 6, 6}, Yatzy, "Yatzy! 100 + 36 p", "36", true, 136},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.roll(c.faces);
    // Read after the roll, so that points which six equal faces may earn apart from the booking
    // are not mixed into c.points.
    const int before = h.game.state().scorecard.total;
    EXPECT_EQ(h.game.pointsIfBooked(c.category), c.points) << "what the board tells beforehand";
    h.game.BookCategory(c.category);

    const auto& card = h.game.state().scorecard;
    const auto& row = h.board.category(c.category);
    EXPECT_EQ(h.board.infoText, c.info);
    EXPECT_EQ(row.resultText, c.result);
    EXPECT_EQ(row.highlightMaximum, c.lightRed);
    EXPECT_FALSE(row.enabled);
    EXPECT_FALSE(card.isAvailable(c.category));
    EXPECT_EQ(card.total, before + c.points);
    EXPECT_EQ(h.board.totalText, "Total score: " + std::to_string(before + c.points) + " p");
    EXPECT_EQ(h.board.sounds.back(), SoundCue::Points);
    EXPECT_TRUE(h.board.autoRollArmed);
    EXPECT_EQ(card.categoriesUsed, 1);
    // One of the three rolls is used, which leaves 2, and the booking adds 3 for the next turn.
    EXPECT_EQ(h.game.state().rollsLeft, 5);

    const bool upper = isUpperSection(c.category);
    EXPECT_EQ(card.upperUsed, upper ? 1 : 0);
    EXPECT_EQ(h.game.state().UpperSum(), upper ? c.points : 0);
    EXPECT_EQ(card.yatzyPoints, c.category == Yatzy ? c.points : 0);
    EXPECT_EQ(h.board.yatzyTagVisible, c.category == Yatzy);
  }
}

TEST(Booking, HoldingPlaysNoPartInTheScore) {
  // Die numbers start at 1. Holding 1, 2 and 5 selects exactly the three fives, while holding all
  // six selects a sum of 21; Fives must give 15 either way.
  const std::vector<std::vector<int>> holds = {{}, {1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6}};
  for (const auto& held : holds) {
    SCOPED_TRACE(testing::PrintToString(held));
    GameHarness h;
    h.roll({5, 5, 2, 3, 5, 1});
    for (int die : held) h.game.ToggleDie(die);
    h.game.BookCategory(Fives);
    EXPECT_EQ(h.game.state().scorecard.total, 15);
    EXPECT_EQ(h.board.category(Fives).resultText, "15");
    EXPECT_EQ(h.game.state().scorecard.selectedSum, 0) << "the booking releases the dice";
  }
}

// Over all 46,656 ordered throws and every category, booked through the
// controller: the points label is light red exactly when the points reach the
// maximum.
TEST(Booking, LightRedExactlyAtTheMaximum) {
  std::vector<int> faces(6);
  for (int throwNumber = 0; throwNumber < 46656; ++throwNumber) {
    // Reads throwNumber as six digits in base 6, lowest digit first, and adds 1 to each to get a
    // face: 0 is six ones, and 7 is {2, 2, 1, 1, 1, 1}.
    for (int die = 0, rest = throwNumber; die < 6; ++die, rest /= 6) {
      faces[static_cast<std::size_t>(die)] = rest % 6 + 1;
    }
    for (const CategoryInfo& info : allCategories()) {
      GameHarness h;
      // Many of these bookings score zero. With the warning on they would ask, get the default No
      // and leave the row open.
      h.settings.zeroPointsWarning = "0";
      h.roll(faces);
      const int before = h.game.state().scorecard.total;
      h.game.BookCategory(info.id);
      const int points = h.game.state().scorecard.total - before;
      const auto& row = h.board.category(info.id);
      // The row leaves out the fixed 100 of a Yatzy. The test for points > 0 keeps a missed Yatzy
      // at "0" instead of "-100".
      const std::string shown =
          std::to_string(info.id == Yatzy && points > 0 ? points - 100 : points);
      // FAIL leaves the test at the first wrong booking, so one mistake is not reported again for
      // thousands of other throws.
      if (row.highlightMaximum != (points == info.maximum) || row.resultText != shown ||
          row.enabled) {
        FAIL() << info.caption << " with " << testing::PrintToString(faces) << ": " << points
               << " points shown as \"" << row.resultText << "\"";
      }
    }
  }
}

TEST(Booking, ClosedCategoriesIgnoreClicks) {
  struct Case {
    const char* name;
    void (*setUp)(GameHarness&);
  };
  // Each setUp leaves the game where categories are closed for a different reason. The last one
  // rolls six sixes after Yatzy was booked with zero, so a second booking would be worth 136
  // points and show up in the total.
  const Case cases[] = {
      {"before the first roll", [](GameHarness&) {}},
      {"before the first roll of a new game",
       [](GameHarness& h) {
         h.playTurn({1, 2, 3, 4, 5, 6}, Chance);
         h.autoRoll({1, 2, 3, 4, 5, 6});
         h.settings.newGameWarning = "0";
         h.game.ConfirmNewGame();
       }},
      {"already booked with points",
       [](GameHarness& h) {
         h.playTurn({6, 6, 1, 2, 3, 4}, Chance);
         h.autoRoll({6, 6, 1, 1, 3, 4});
       }},
      {"already booked with zero",
       [](GameHarness& h) {
         h.settings.zeroPointsWarning = "0";
         h.playTurn({6, 6, 1, 2, 3, 4}, Yatzy);
         h.autoRoll({6, 6, 6, 6, 6, 6});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    c.setUp(h);
    // These are copies, not references, because they must keep the state from before the clicks
    // for the comparisons below.
    const auto board = h.board.categories;
    const auto card = h.game.state().scorecard;
    const auto sounds = h.board.sounds.size();
    const auto dialogs = h.boxes.shown.size();
    const std::string info = h.board.infoText;
    const bool armed = h.board.autoRollArmed;

    for (const CategoryInfo& entry : allCategories()) {
      // Open categories are skipped, since a click on one would be a real booking.
      if (card.isAvailable(entry.id)) continue;
      h.game.BookCategory(entry.id);
    }
    EXPECT_EQ(h.board.categories, board);
    EXPECT_EQ(h.game.state().scorecard.total, card.total);
    EXPECT_EQ(h.game.state().scorecard.categoriesUsed, card.categoriesUsed);
    EXPECT_EQ(h.board.sounds.size(), sounds);
    EXPECT_EQ(h.boxes.shown.size(), dialogs);
    EXPECT_EQ(h.board.infoText, info);
    EXPECT_EQ(h.board.autoRollArmed, armed);
  }
}

TEST(ZeroBooking, FollowsTheWarningSetting) {
  struct Case {
    const char* name;
    const char* warning;
    std::vector<bool> answers;
    bool asked;
    bool booked;
  };
  // The setting is text read as a number, and in these rows only zero switches the question off: "
  // +0" counts as zero, whereas an empty or non-numeric text asks.
  const Case cases[] = {
      {"warning on, Yes", "1", {true}, true, true},
      {"warning on, No", "1", {false}, true, false},
      {"warning off", "0", {}, false, true},
      {"warning off written with blank and sign", " +0", {}, false, true},
      {"any other number asks", "2", {true}, true, true},
      {"missing value asks", "", {false}, true, false},
      {"non-numeric value asks", "off", {false}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.settings.zeroPointsWarning = c.warning;
    h.boxes.yesNoAnswers.assign(c.answers.begin(), c.answers.end());
    // No five is among the faces, so Fives scores zero. Dice 1 and 3 show 6 and 4, a held sum of
    // 10, which lets the checks below tell a kept hold from a released one.
    h.roll({6, 6, 4, 4, 3, 1});
    h.game.ToggleDie(1);
    h.game.ToggleDie(3);
    const std::string info = h.board.infoText;
    const auto sounds = h.board.sounds.size();
    h.game.BookCategory(Fives);

    const GameState& s = h.game.state();
    const auto& row = h.board.category(Fives);
    // This has to be an ASSERT: shown[0] is read next and would not exist if no question had come
    // up.
    ASSERT_EQ(h.boxes.shown.size(), c.asked ? 1U : 0U);
    if (c.asked) {
      EXPECT_EQ(h.boxes.shown[0].kind, test::Box::Kind::YesNo);
      EXPECT_EQ(h.boxes.shown[0].text, "No points. Are you sure?");
      EXPECT_EQ(h.boxes.shown[0].title, "Warning");
    }
    EXPECT_EQ(row.highlightMaximum, false);
    EXPECT_EQ(s.scorecard.total, 0);
    // The upper section is indexed from 0 for ones, so 4 holds the fives.
    EXPECT_EQ(s.scorecard.upperPoints[4], 0);
    EXPECT_EQ(h.board.sounds.size(), sounds) << "a zero booking plays no sound";
    if (c.booked) {
      EXPECT_EQ(row.resultText, "0");
      EXPECT_EQ(h.board.infoText, "Fives: 0 p");
      EXPECT_FALSE(row.enabled);
      EXPECT_FALSE(s.scorecard.isAvailable(Fives));
      EXPECT_EQ(s.scorecard.upperUsed, 1);
      EXPECT_EQ(s.scorecard.categoriesUsed, 1);
      EXPECT_EQ(s.scorecard.selectedSum, 0);
      EXPECT_FALSE(s.die(1).selected);
      EXPECT_EQ(s.rollsLeft, 5);
      EXPECT_TRUE(h.board.autoRollArmed);
    } else {
      // After a No the player goes on with the same turn: the holds, the texts and the 2 rolls
      // left stay, and the automatic roll is not armed.
      EXPECT_EQ(row.resultText, "");
      EXPECT_EQ(h.board.infoText, info);
      EXPECT_TRUE(row.enabled);
      EXPECT_TRUE(s.scorecard.isAvailable(Fives));
      EXPECT_EQ(s.scorecard.upperUsed, 0);
      EXPECT_EQ(s.scorecard.categoriesUsed, 0);
      EXPECT_EQ(s.scorecard.selectedSum, 10);
      EXPECT_TRUE(s.die(1).selected);
      EXPECT_TRUE(s.die(3).selected);
      EXPECT_EQ(h.board.die(1), test::DiePicture::highlighted(6));
      EXPECT_EQ(h.board.totalText, "Selected: 10 p  Total score: 0 p");
      EXPECT_EQ(s.rollsLeft, 2);
      EXPECT_FALSE(h.board.autoRollArmed);

      // The warning is read at every use, and the category is still open.
      h.settings.zeroPointsWarning = "0";
      h.game.BookCategory(Fives);
      EXPECT_EQ(h.boxes.shown.size(), 1U);
      EXPECT_EQ(h.board.category(Fives).resultText, "0");
      EXPECT_EQ(h.game.state().scorecard.upperUsed, 1);
    }
  }
}

// Skipping the question needs both: no roll left and the last open category.
TEST(ZeroBooking, NoRollLeftStillAsksWhileOtherCategoriesAreOpen) {
  GameHarness h;
  // Three rolls bring rollsLeft to 0 while no category has been booked, so only one of the two
  // conditions holds. The faces contain no five, which makes Fives a zero booking.
  for (int roll = 0; roll < 3; ++roll) h.roll({1, 2, 3, 4, 6, 6});
  ASSERT_EQ(h.game.state().rollsLeft, 0);
  h.game.BookCategory(Fives);
  ASSERT_EQ(h.boxes.shown.size(), 1U);
  EXPECT_EQ(h.boxes.shown[0].text, "No points. Are you sure?");
  EXPECT_TRUE(h.game.state().scorecard.isAvailable(Fives)) << "declined by the default No";
}

TEST(ZeroBooking, YatzyShowsNoYatzy) {
  GameHarness h;
  h.settings.zeroPointsWarning = "0";
  h.roll({1, 2, 3, 4, 5, 5});
  h.game.BookCategory(Yatzy);
  // A missed Yatzy has its own info text instead of the "Fives: 0 p" form, and the Yatzy tag stays
  // hidden although the category is now used.
  EXPECT_EQ(h.board.infoText, "No Yatzy");
  EXPECT_EQ(h.board.category(Yatzy).resultText, "0");
  EXPECT_FALSE(h.board.yatzyTagVisible);
  EXPECT_EQ(h.game.state().scorecard.yatzyPoints, 0);
}

}  // namespace
}  // namespace zd
