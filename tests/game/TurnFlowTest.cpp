/*
 * Plays scripted throws through a GameHarness and checks what the recording board shows against
 * the game's state. A turn runs in a fixed order: a roll, optional holding with ToggleDie, a
 * booking, and then the automatic roll that opens the next turn. Several effects of a booking,
 * such as the rolls-left figure and the upper bonus, appear only with that next roll, so many
 * tests look at the board both before and after it. Each test builds its own harness and shares
 * nothing with the others. The last test drops the script and makes 20000 random steps, checking
 * the same agreement after each.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/Categories.h"
#include "tests/support/GameHarness.h"

namespace zd {
namespace {

using enum CategoryId;
using test::DiePicture;
using test::GameHarness;

TEST(TurnFlow, FirstRollOpensEveryCategoryAndShowsTheDice) {
  GameHarness h;
  h.roll({3, 1, 4, 1, 5, 2});

  for (const CategoryInfo& info : allCategories()) {
    SCOPED_TRACE(std::string(info.caption));
    EXPECT_TRUE(h.board.category(info.id).enabled);
    EXPECT_TRUE(h.board.category(info.id).clickAreaVisible);
    EXPECT_TRUE(h.game.state().scorecard.isAvailable(info.id));
  }
  EXPECT_TRUE(h.board.diceVisible);
  const int faces[] = {3, 1, 4, 1, 5, 2};
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(h.board.die(d), DiePicture::plain(faces[d - 1]));
  EXPECT_EQ(h.board.rollsLeftText, "2");
  EXPECT_EQ(h.board.totalText, "Total score: 0 p");
  EXPECT_EQ(h.board.subtotalText, "Needed for bonus: 84 p");
  EXPECT_EQ(h.board.infoText, "Welcome - Roll the dices!");
  // Compares the whole list, so a second cue during the first roll would fail too.
  EXPECT_EQ(h.board.sounds, std::vector{SoundCue::Dice});
  EXPECT_TRUE(h.board.rollEnabled);
  EXPECT_EQ(h.dice.reseeds(), 1);

  h.roll({1, 1, 1, 1, 1, 2});
  EXPECT_EQ(h.dice.reseeds(), 2) << "reseeded at every roll";
}

TEST(TurnFlow, UnusedRollsCarryOverToTheNextTurn) {
  GameHarness h;
  h.roll({6, 1, 2, 3, 4, 4});
  h.game.ToggleDie(1);
  h.game.BookCategory(Chance);
  // A turn brings three rolls. One was used, so the two left over plus three new ones make 5, and
  // the automatic roll below takes one of them, leaving 4.
  EXPECT_EQ(h.game.state().rollsLeft, 5);
  EXPECT_EQ(h.board.rollsLeftText, "2") << "the figure changes only with the next roll";
  EXPECT_FALSE(h.game.state().die(1).selected);
  EXPECT_EQ(h.board.die(1), DiePicture::highlighted(6)) << "pictures stay until the next roll";
  EXPECT_TRUE(h.board.deselectEnabled);

  h.autoRoll({2, 2, 3, 4, 5, 1});
  EXPECT_EQ(h.board.rollsLeftText, "4");
  EXPECT_EQ(h.board.die(1), DiePicture::plain(2));
  EXPECT_FALSE(h.board.deselectEnabled) << "a roll with no die held disables Deselect";
  EXPECT_FALSE(h.board.autoRollArmed);
  EXPECT_EQ(h.board.totalText, "Total score: 20 p");
}

TEST(TurnFlow, LastRollOfATurn) {
  GameHarness h;
  h.roll({1, 2, 3, 4, 5, 6});
  h.roll({1, 2, 3, 4, 5, 6});
  h.roll({1, 2, 3, 4, 6, 6});
  EXPECT_EQ(h.board.rollsLeftText, "0");
  EXPECT_EQ(h.board.infoText, "No more rolls");
  EXPECT_FALSE(h.board.rollEnabled);

  // Holding and releasing never enable Roll without a roll left.
  for (int d = 1; d <= 6; ++d) h.game.ToggleDie(d);
  // All six dice are held here, so these two calls release dice 2 and 3, and DeselectAll then
  // releases the other four. With rolls left, releasing one of six held dice would enable Roll
  // again.
  h.game.ToggleDie(2);
  h.game.ToggleDie(3);
  h.game.DeselectAll();
  EXPECT_FALSE(h.board.rollEnabled);

  h.game.BookCategory(Sixes);
  EXPECT_TRUE(h.board.rollEnabled) << "the turn end enables Roll";
  h.autoRoll({1, 2, 3, 4, 5, 6});
  // Nothing was left to carry over: 0 + 3 new rolls - 1 for the automatic roll = 2.
  EXPECT_EQ(h.board.rollsLeftText, "2");
  EXPECT_EQ(h.board.infoText, "Sixes: 12 p");
}

TEST(TurnFlow, HeldDiceKeepTheirFacesAndShowTheSelectedSum) {
  GameHarness h;
  h.roll({6, 4, 1, 2, 3, 5});
  h.game.ToggleDie(1);
  h.game.ToggleDie(2);
  EXPECT_EQ(h.board.die(1), DiePicture::highlighted(6));
  EXPECT_EQ(h.board.die(2), DiePicture::highlighted(4));
  EXPECT_EQ(h.board.totalText, "Selected: 10 p  Total score: 0 p");
  EXPECT_TRUE(h.board.deselectEnabled);

  // Two dice are held, so only four faces are needed, and they go to dice 3 to 6.
  h.roll({1, 1, 1, 1});
  EXPECT_EQ(h.board.die(1), DiePicture::highlighted(6));
  EXPECT_EQ(h.board.die(2), DiePicture::highlighted(4));
  for (int d = 3; d <= 6; ++d) EXPECT_EQ(h.board.die(d), DiePicture::plain(1));
  EXPECT_TRUE(h.board.deselectEnabled);
  EXPECT_EQ(h.board.totalText, "Selected: 10 p  Total score: 0 p");

  h.game.ToggleDie(1);
  EXPECT_EQ(h.board.die(1), DiePicture::plain(6));
  EXPECT_EQ(h.board.totalText, "Selected: 4 p  Total score: 0 p");
  EXPECT_TRUE(h.board.deselectEnabled);
  h.game.ToggleDie(2);
  EXPECT_EQ(h.board.totalText, "Total score: 0 p");
  EXPECT_FALSE(h.board.deselectEnabled);
  EXPECT_EQ(h.game.state().scorecard.selectedSum, 0);

  // The two releases just above made the last two cues. Index 0 is the first roll's Dice cue, so
  // index 1 belongs to the first hold: holding plays Pop, releasing plays Popup.
  const std::vector<SoundCue> clicks(h.board.sounds.end() - 2, h.board.sounds.end());
  EXPECT_EQ(clicks, (std::vector{SoundCue::Popup, SoundCue::Popup}));
  EXPECT_EQ(h.board.sounds[1], SoundCue::Pop);
}

TEST(TurnFlow, HoldingAllSixDisablesRoll) {
  GameHarness h;
  h.roll({1, 2, 3, 4, 5, 6});
  for (int d = 1; d <= 6; ++d) h.game.ToggleDie(d);
  EXPECT_FALSE(h.board.rollEnabled);
  EXPECT_EQ(h.board.totalText, "Selected: 21 p  Total score: 0 p");
  // Rolls are still left in this turn, so one free die is enough to enable Roll again.
  h.game.ToggleDie(4);
  EXPECT_TRUE(h.board.rollEnabled);
}

TEST(TurnFlow, DeselectReleasesEveryDie) {
  GameHarness h;
  h.roll({1, 2, 3, 4, 5, 6});
  h.game.ToggleDie(2);
  h.game.ToggleDie(5);
  h.game.ToggleDie(6);
  // Drops the cues of the roll and the three holds, so that the list checked below has just one
  // Popup for each die that was held.
  h.board.sounds.clear();
  h.game.DeselectAll();

  for (int d = 1; d <= 6; ++d) {
    EXPECT_EQ(h.board.die(d), DiePicture::plain(d));
    EXPECT_FALSE(h.game.state().die(d).selected);
  }
  EXPECT_EQ(h.board.sounds, std::vector(3, SoundCue::Popup));
  EXPECT_FALSE(h.board.deselectEnabled);
  EXPECT_EQ(h.board.totalText, "Total score: 0 p");
  EXPECT_EQ(h.game.state().scorecard.selectedSum, 0);
  EXPECT_TRUE(h.board.rollEnabled);
}

TEST(TurnFlow, BonusComesWithTheRollAfterTheBookingThatReaches84) {
  GameHarness h;
  // The upper section grows by 30 + 25 + 20 + 9 to exactly 84, the lowest sum that earns the
  // bonus. The Fives turn is written out in two calls because the subtotal is checked between its
  // roll and its booking, when 84 - 30 = 54 points are missing.
  h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
  h.autoRoll({5, 5, 5, 5, 5, 1});
  EXPECT_EQ(h.board.subtotalText, "Needed for bonus: 54 p");
  h.game.BookCategory(Fives);
  h.playTurn({4, 4, 4, 4, 4, 1}, Fours);
  h.playTurn({3, 3, 3, 1, 2, 2}, Threes);
  EXPECT_EQ(h.game.state().UpperSum(), 84);
  EXPECT_FALSE(h.board.bonusTagVisible);
  EXPECT_EQ(h.board.totalText, "Total score: 84 p");

  // While the bonus sound plays the dice are blank and the total line still
  // shows the score without the bonus.
  std::optional<test::RecordingBoardView> duringBonus;
  // Copies the whole board at the moment the Bonus cue plays, because the rest of the same roll
  // overwrites the dice, the message and the total before autoRoll returns.
  h.board.whilePlaying = [&](SoundCue cue) {
    if (cue == SoundCue::Bonus) duringBonus = h.board;
  };
  h.board.sounds.clear();
  h.autoRoll({5, 5, 5, 5, 5, 5});
  // Without the callback, later rolls in this test cannot replace the copy.
  h.board.whilePlaying = nullptr;
  EXPECT_EQ(h.board.sounds,
            (std::vector{SoundCue::Bonus, SoundCue::Dice, SoundCue::AllSame}));
  ASSERT_TRUE(duringBonus.has_value());
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(duringBonus->die(d), DiePicture::blank());
  EXPECT_EQ(duringBonus->infoText, "Bonus! +100 p");
  EXPECT_TRUE(duringBonus->bonusTagVisible);
  EXPECT_FALSE(duringBonus->subtotalVisible);
  EXPECT_EQ(duringBonus->totalText, "Total score: 84 p");
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(h.board.die(d), DiePicture::plain(5));
  EXPECT_TRUE(h.board.bonusTagVisible);
  EXPECT_FALSE(h.board.subtotalVisible);
  EXPECT_EQ(h.board.infoText, "ALL SAME! +5 p") << "the later step overwrites the bonus message";
  // 84 + 100 for the bonus + 5 for six equal faces = 189. Booking Yatzy with the five fives and
  // their sixth then adds 100 + 30, which gives the 319 below.
  EXPECT_EQ(h.board.totalText, "Total score: 189 p");

  h.game.BookCategory(Yatzy);
  h.board.sounds.clear();
  h.autoRoll({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(h.board.sounds, std::vector{SoundCue::Dice}) << "no second bonus";
  EXPECT_EQ(h.board.infoText, "Yatzy! 100 + 30 p");
  EXPECT_EQ(h.board.totalText, "Total score: 319 p");
}

TEST(TurnFlow, BonusMessageWhenTheRollIsOtherwiseQuiet) {
  GameHarness h;
  h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
  h.playTurn({5, 5, 5, 5, 5, 1}, Fives);
  h.playTurn({4, 4, 4, 4, 4, 4}, Fours);  // upper sum 79 + 5 all same
  h.playTurn({3, 3, 1, 2, 4, 4}, Threes);
  // The sixes, fives and fours make 79 and the two threes add 6. The 5 points for six equal fours
  // count in the total but not in the upper sum, so the subtotal shows 84 - 85 = -1 and the total
  // is 85 + 5 + 100 = 190.
  EXPECT_EQ(h.game.state().UpperSum(), 85);
  h.autoRoll({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(h.board.infoText, "Bonus! +100 p");
  EXPECT_EQ(h.board.subtotalText, "Needed for bonus: -1 p");
  EXPECT_FALSE(h.board.subtotalVisible);
  EXPECT_EQ(h.board.totalText, "Total score: 190 p");
}

TEST(TurnFlow, NoBonusAtUpperSum83WithAllSixUsed) {
  GameHarness h;
  h.settings.zeroPointsWarning = "0";
  // These five turns give 30 + 25 + 20 + 6 + 2 = 83, one point short of the bonus, and the throw
  // after them holds no one. Only when all six upper categories are used is the bonus out of
  // reach, and the subtotal says so with the next roll.
  h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
  h.playTurn({5, 5, 5, 5, 5, 1}, Fives);
  h.playTurn({4, 4, 4, 4, 4, 1}, Fours);
  h.playTurn({3, 3, 1, 2, 4, 5}, Threes);
  h.playTurn({2, 1, 3, 4, 5, 6}, Twos);
  h.autoRoll({6, 6, 5, 5, 4, 4});
  EXPECT_EQ(h.board.subtotalText, "Needed for bonus: 1 p");
  h.game.BookCategory(Ones);  // zero, still counts as used
  EXPECT_EQ(h.game.state().scorecard.upperUsed, 6);

  h.autoRoll({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(h.board.subtotalText, "No bonus");
  EXPECT_EQ(h.board.subtotalTooltip, "No bonus");
  EXPECT_TRUE(h.board.subtotalVisible);
  EXPECT_FALSE(h.board.bonusTagVisible);
  EXPECT_EQ(h.game.state().scorecard.total, 83);
}

TEST(TurnFlow, EverySixEqualFacesAddFive) {
  GameHarness h;
  h.roll({4, 4, 4, 4, 4, 2});
  for (int d = 1; d <= 5; ++d) h.game.ToggleDie(d);
  // Only die 6 is free, so one face completes the six fours. It was not held, so it stays plain
  // and the selected sum covers five dice, 20.
  h.roll({4});
  EXPECT_EQ(h.board.infoText, "ALL SAME! +5 p");
  EXPECT_EQ(h.board.totalText, "Selected: 20 p  Total score: 5 p");
  EXPECT_EQ(h.board.sounds.back(), SoundCue::AllSame);
  EXPECT_EQ(h.board.die(1), DiePicture::highlighted(4));
  EXPECT_EQ(h.board.die(6), DiePicture::plain(4));

  h.roll({4});
  EXPECT_EQ(h.game.state().scorecard.total, 10);
  EXPECT_EQ(h.game.state().allSameCount, 2);
  EXPECT_EQ(h.board.infoText, "ALL SAME! +5 p") << "also on the last roll, after \"No more rolls\"";

  // Two awards of 5 plus 100 + 24 for six fours make 134.
  h.game.BookCategory(Yatzy);
  EXPECT_EQ(h.game.state().scorecard.total, 134);
}

// Between a booking and the automatic roll the player may hold all six dice;
// that roll then changes no die and six equal faces earn nothing.
TEST(TurnFlow, AllSixHeldEarnNoAllSameAward) {
  GameHarness h;
  h.roll({4, 4, 4, 4, 4, 4});
  h.game.BookCategory(Fours);
  // 5 for the six equal faces of the first roll plus 24 for Fours. This total must not change with
  // the automatic roll.
  EXPECT_EQ(h.game.state().scorecard.total, 29);
  for (int d = 1; d <= 6; ++d) h.game.ToggleDie(d);
  EXPECT_FALSE(h.board.rollEnabled);

  // No die is free, so no faces are queued. The roll still counts: it plays the Dice cue and takes
  // one of the 2 + 3 rolls, leaving 4, while the message of the booking stays.
  h.autoRoll({});
  EXPECT_EQ(h.game.state().scorecard.total, 29);
  EXPECT_EQ(h.game.state().allSameCount, 1);
  EXPECT_EQ(h.board.infoText, "Fours: 24 p");
  EXPECT_EQ(h.board.sounds.back(), SoundCue::Dice);
  EXPECT_EQ(h.board.totalText, "Selected: 24 p  Total score: 29 p");
  EXPECT_EQ(h.board.rollsLeftText, "4");
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(h.board.die(d), DiePicture::highlighted(4));
  EXPECT_TRUE(h.board.deselectEnabled);
  EXPECT_FALSE(h.board.rollEnabled);
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// Clicks at random, as a player might, with the timer firing at random
// moments (inside the boxes too); after every step the board must agree with
// the state.
TEST(TurnFlow, RandomPlayKeepsTheBoardInStepWithTheState) {
  // The fixed seed makes a failing run repeatable, and the step number in the trace tells where it
  // broke.
  std::mt19937 random(99);
  const auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
  };
  const auto face = [&] { return std::uniform_int_distribution<int>(1, 6)(random); };

  GameHarness h;
  h.boxes.whileOpen = [&](const test::Box&) {
    if (chance(50)) h.fireTimer();
  };
  for (int step = 0; step < 20000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    h.boxes.yesNoAnswers = {chance(50)};
    // Enough faces for the most a step can roll: its own roll and a tick
    // deferred behind a box.
    std::vector<int> faces(12);
    for (int& f : faces) f = face();
    h.dice.queue(faces);
    const int action = std::uniform_int_distribution<int>(0, 9)(random);
    // An action whose condition fails falls through to a later branch: a 0 while Roll is disabled
    // toggles a die if the dice are visible and otherwise books a category. New games need a 9 and
    // then a 5 percent chance, at most about one step in 200, so that games have time to finish.
    if (h.board.autoRollArmed && chance(70)) {
      h.autoRoll({});
    } else if (action <= 1 && h.board.rollEnabled) {
      h.roll({});
    } else if (action <= 4 && h.board.diceVisible) {
      h.game.ToggleDie(std::uniform_int_distribution<int>(1, 6)(random));
    } else if (action == 5 && h.board.deselectEnabled) {
      h.game.DeselectAll();
    } else if (action <= 8) {
      // The number is not checked for availability, so bookings of used categories are tried too
      // and must leave board and state in agreement.
      h.game.BookCategory(categoryFromNumber(std::uniform_int_distribution<int>(1, 20)(random)));
    } else if (chance(5)) {
      h.game.ConfirmNewGame();
    }

    const GameState& s = h.game.state();
    int heldSum = 0;
    bool anyHeld = false;
    for (int d = 1; d <= 6; ++d) {
      // Pictures of released dice are not compared: after a booking a die is no longer held, yet
      // its picture stays highlighted until the next roll.
      if (!s.die(d).selected) continue;
      heldSum += s.die(d).face;
      anyHeld = true;
      ASSERT_EQ(h.board.die(d), DiePicture::highlighted(s.die(d).face));
    }
    ASSERT_EQ(s.scorecard.selectedSum, heldSum);
    ASSERT_EQ(h.board.totalText, s.TotalCaption().str());
    ASSERT_EQ(h.board.rollEnabled, s.rollsLeft > 0 && !s.allHeld());
    // Checked in one direction only, because Deselect may stay enabled after a booking has
    // released all dice, until a roll is made with none held.
    if (anyHeld) {
      ASSERT_TRUE(h.board.deselectEnabled);
    }
    for (const CategoryInfo& info : allCategories()) {
      ASSERT_EQ(h.board.category(info.id).enabled, s.scorecard.isAvailable(info.id))
          << info.caption;
    }
  }
  // Guards against a run in which no game ever ends, which would leave the end of a game untested.
  EXPECT_GT(h.highScores.recordedTotals.size(), 0U) << "the random play finished games";
}

}  // namespace
}  // namespace zd
