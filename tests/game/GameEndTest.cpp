/*
 * Plays whole games through a harness whose board, settings, boxes, sounds and dice are recorded,
 * and checks what happens when a game ends, is dropped, or is interrupted by a timer tick. A turn
 * is rolled and then booked, and the booking leaves an automatic roll pending; after the twentieth
 * booking that roll ends the game instead of opening a turn. Several tests depend on this gap,
 * since the pending roll may come late, inside a modal box, or after a new game has begun.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Categories.h"
#include "tests/support/GameHarness.h"

namespace zd {
namespace {

using enum CategoryId;
using test::GameHarness;

// One scripted turn: the six faces thrown and the category they are booked in.
struct Turn {
  std::vector<int> faces;
  CategoryId category;
};

// Twenty turns, one per category: upper sum 84 after the fourth (bonus at the
// fifth turn's first roll), six equal faces in turns 5 and 6, a Yatzy of six
// fives (130), and House booked with zero. Categories give 441 points.
const std::vector<Turn> kGame = {
    {{6, 6, 6, 6, 6, 1}, Sixes},         {{5, 5, 5, 5, 5, 1}, Fives},
    {{4, 4, 4, 4, 4, 1}, Fours},         {{3, 3, 3, 1, 2, 2}, Threes},
    {{5, 5, 5, 5, 5, 5}, Yatzy},         {{2, 2, 2, 2, 2, 2}, Twos},
    {{1, 1, 1, 1, 2, 3}, Ones},          {{6, 6, 5, 5, 4, 4}, OnePair},
    {{6, 6, 5, 5, 4, 4}, TwoPairs},      {{6, 6, 5, 5, 4, 4}, ThreePairs},
    {{3, 3, 3, 1, 2, 4}, ThreeOfAKind},  {{2, 2, 2, 2, 1, 3}, FourOfAKind},
    {{1, 1, 1, 1, 1, 6}, FiveOfAKind},   {{1, 2, 3, 4, 5, 6}, Chance},
    {{1, 2, 3, 4, 5, 6}, SmallStraight}, {{1, 2, 3, 4, 5, 6}, LargeStraight},
    {{1, 2, 3, 4, 5, 6}, FullStraight},  {{6, 6, 6, 5, 5, 1}, Hut},
    {{1, 2, 3, 4, 5, 6}, House},         {{4, 4, 4, 4, 2, 2}, Tower},
};

// Returns with all twenty categories booked but the game still open, so the caller has to supply
// the roll that ends it. With useEveryRoll each turn spends its three rolls; otherwise it is
// booked after the first.
void playGame(GameHarness& h, bool useEveryRoll) {
  for (const Turn& turn : kGame) h.playTurn(turn.faces, turn.category, useEveryRoll);
}

// What the board showed while the scoreboard was open.
struct AtScoreboard {
  std::string totalText;
  // Starts as true, so the later check for hidden dice can pass only if the box was opened and
  // this value overwritten.
  bool diceVisible = true;
};

TEST(GameEnd, ScoreboardRecordAndNewGame) {
  struct Case {
    const char* name;
    bool useEveryRoll;
    const char* scoreboard;
    int total;
  };
  // The 441 category points show as 341 because 100 of the Yatzy's 130 have their own line.
  // Booking after one roll saves two rolls a turn, 20 * 2 = 40 points, and the two turns of equal
  // faces give 2 * 5 = 10. Using every roll saves none but counts six such throws, 6 * 5 = 30.
  const Case cases[] = {
      {"booking right after each automatic roll", false,
       "Score:\t341\nBonus:\t100\nYatzy:\t100\nAll same:\t10\nRolls:\t40\n\nTOTAL: \t591", 591},
      // Every turn's three rolls of six equal faces count.
      {"every roll used", true,
       "Score:\t341\nBonus:\t100\nYatzy:\t100\nAll same:\t30\nRolls:\t0\n\nTOTAL: \t571", 571},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    // House is booked with zero points. With the warning on, that would open a question and upset
    // the count of boxes below.
    h.settings.zeroPointsWarning = "0";
    h.settings.gamesCounter = "41";
    AtScoreboard seen;
    // The board has to be read while the box is open, because the new game that follows resets it.
    h.boxes.whileOpen = [&](const test::Box&) { seen = {h.board.totalText, h.board.diceVisible}; };

    playGame(h, c.useEveryRoll);
    EXPECT_TRUE(h.highScores.recordedTotals.empty()) << "the game ends with the next roll";
    EXPECT_EQ(h.board.category(Tower).resultText, "20");

    // Six equal faces in the roll that ends the game earn the new game nothing.
    h.autoRoll({3, 3, 3, 3, 3, 3});

    ASSERT_EQ(h.boxes.shown.size(), 1U);
    EXPECT_EQ(h.boxes.shown[0].kind, test::Box::Kind::Message);
    EXPECT_EQ(h.boxes.shown[0].title, "Scoreboard");
    EXPECT_EQ(h.boxes.shown[0].text, c.scoreboard);
    EXPECT_EQ(seen.totalText, "Total score: " + std::to_string(c.total));
    EXPECT_FALSE(seen.diceVisible);
    EXPECT_EQ(h.highScores.recordedTotals, std::vector{c.total});
    EXPECT_EQ(h.scoreSound.plays, 1);

    const auto& j = h.journal;
    // Gives the position of an entry's first appearance in the journal, or the journal's length if
    // it is absent, so an absent entry counts as later than all the others.
    const auto at = [&](const std::string& entry) {
      return std::find(j.begin(), j.end(), entry) - j.begin();
    };
    // The order is the sound, the scoreboard, the recorded total and then the new game's
    // background. The total is thus recorded before the new game sets it back to 0.
    EXPECT_LT(at("score sound"), at("message Scoreboard"));
    EXPECT_LT(at("message Scoreboard"), at("record " + std::to_string(c.total)));
    EXPECT_LT(at("record " + std::to_string(c.total)), at("background"));
    EXPECT_EQ(j.back(), "timer stop") << "no roll follows the game end";

    // The new game.
    const GameState& s = h.game.state();
    EXPECT_EQ(s.scorecard.total, 0);
    EXPECT_EQ(s.allSameCount, 0);
    EXPECT_EQ(s.scorecard.categoriesUsed, 0);
    EXPECT_EQ(s.rollsLeft, 3);
    EXPECT_EQ(s.gameRollCount, 0);
    EXPECT_FALSE(s.scorecard.bonusAwarded);
    EXPECT_EQ(s.scorecard.yatzyPoints, 0);
    EXPECT_EQ(s.UpperSum(), 0);
    EXPECT_EQ(h.board.totalText, "Total score: 0 p");
    EXPECT_EQ(h.board.rollsLeftText, "3");
    EXPECT_EQ(h.board.infoText, "Roll the dices!");
    EXPECT_EQ(h.board.subtotalText, "Needed for bonus: 84 p");
    EXPECT_EQ(h.board.subtotalTooltip,
              "Points needed of ones, twos, threes, fours, fives and sixes to get Bonus (+100 p)");
    EXPECT_TRUE(h.board.subtotalVisible);
    EXPECT_FALSE(h.board.bonusTagVisible);
    EXPECT_FALSE(h.board.yatzyTagVisible);
    EXPECT_FALSE(h.board.diceVisible);
    EXPECT_TRUE(h.board.rollEnabled);
    EXPECT_FALSE(h.board.autoRollArmed);
    // All categories are closed and emptied, not only those the last turns touched, and they stay
    // closed until the new game's first roll.
    for (const CategoryInfo& info : allCategories()) {
      SCOPED_TRACE(std::string(info.caption));
      EXPECT_FALSE(h.board.category(info.id).enabled);
      EXPECT_FALSE(h.board.category(info.id).clickAreaVisible);
      EXPECT_EQ(h.board.category(info.id).resultText, "");
    }
    EXPECT_EQ(h.settings.gamesCounter, "42");
    EXPECT_EQ(h.background.loads, 1);
    // A tick of the game end's roll that a window had already queued when the
    // new game cancelled it rolls nothing.
    h.game.AutoRollTick();
    EXPECT_EQ(h.board.rollsLeftText, "3");
    EXPECT_FALSE(h.board.diceVisible);
    // The dice queued for the ending roll are used up and the late tick has asked for no more.
    EXPECT_TRUE(h.dice.exhausted());

    // The new game opens with the player's roll.
    h.roll({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(h.board.category(Ones).enabled);
    EXPECT_EQ(h.board.rollsLeftText, "2");
  }
}

TEST(GameEnd, TopTenMarkStaysUntilTheFirstRollAfterABooking) {
  GameHarness h;
  h.settings.zeroPointsWarning = "0";
  playGame(h, false);
  // The turns of the game may clear marks themselves, so the later checks compare with this count
  // and not with zero.
  const int cleared = h.highScores.newEntryMarksCleared;
  h.autoRoll({1, 2, 3, 4, 5, 6});
  ASSERT_EQ(h.highScores.recordedTotals.size(), 1U);
  EXPECT_EQ(h.highScores.newEntryMarksCleared, cleared) << "the roll that ends the game keeps it";
  // The new game's first roll follows no booking and so leaves the mark alone. The booking of
  // Chance and the roll after it are what clear it.
  h.roll({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(h.highScores.newEntryMarksCleared, cleared);
  h.game.BookCategory(Chance);
  h.autoRoll({1, 2, 3, 4, 5, 6});
  EXPECT_GT(h.highScores.newEntryMarksCleared, cleared);
}

TEST(GameEnd, LastCategoryWithNoRollLeftIsBookedWithZeroWithoutAsking) {
  struct Case {
    const char* name;
    bool useEveryRoll;
    bool asked;
  };
  const Case cases[] = {
      {"no roll left", true, false},
      {"a roll left", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.settings.zeroPointsWarning = "0";
    // Stops one turn short of the end, which leaves Tower as the last open category.
    for (std::size_t i = 0; i + 1 < kGame.size(); ++i) {
      h.playTurn(kGame[i].faces, kGame[i].category, c.useEveryRoll);
    }
    // Switched on only now, because the zero booked in House would otherwise have asked its own
    // question during the loop.
    h.settings.zeroPointsWarning = "1";
    h.boxes.yesNoAnswers = {true};
    // Six different faces make no Tower, so the booking is worth zero. With every roll used none
    // is left to improve it and nothing is asked; with one roll a turn 40 are left and the
    // question appears.
    h.playTurn({1, 2, 3, 4, 5, 6}, Tower, c.useEveryRoll);

    const bool questionAsked = std::any_of(h.boxes.shown.begin(), h.boxes.shown.end(),
                                           [](const test::Box& d) { return d.title == "Warning"; });
    EXPECT_EQ(questionAsked, c.asked);
    EXPECT_EQ(h.board.category(Tower).resultText, "0");
    EXPECT_EQ(h.board.infoText, "Tower: 0 p");
    h.autoRoll({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(h.highScores.recordedTotals.size(), 1U);
  }
}

TEST(NewGame, FollowsTheWarningSetting) {
  struct Case {
    const char* name;
    const char* warning;
    // The answers queued for the question, left empty where none is expected.
    std::vector<bool> answers;
    bool asked;
    bool started;
  };
  const Case cases[] = {
      {"warning off", "0", {}, false, true},
      {"warning on, Yes", "1", {true}, true, true},
      {"warning on, No", "1", {false}, true, false},
      {"missing value asks", "", {false}, true, false},
      {"non-numeric value asks", "yes", {true}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.settings.newGameWarning = c.warning;
    h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
    h.autoRoll({1, 2, 3, 4, 5, 5});
    // The sixth die shows a 5, so a kept game must still display "Selected: 5 p" beside the 30
    // points, and a new game must drop the selection.
    h.game.ToggleDie(6);
    h.boxes.yesNoAnswers.assign(c.answers.begin(), c.answers.end());
    h.game.ConfirmNewGame();

    ASSERT_EQ(h.boxes.shown.size(), c.asked ? 1U : 0U);
    if (c.asked) {
      EXPECT_EQ(h.boxes.shown[0].text, "Start new game. Are you sure?");
      EXPECT_EQ(h.boxes.shown[0].title, "Warning");
    }
    // Holds for each case: recording belongs to a finished game, and neither answer finishes this
    // one.
    EXPECT_TRUE(h.highScores.recordedTotals.empty()) << "a dropped game is not recorded";
    const GameState& s = h.game.state();
    if (c.started) {
      EXPECT_EQ(h.board.category(Sixes).resultText, "");
      EXPECT_FALSE(h.board.category(Chance).enabled);
      EXPECT_EQ(h.board.infoText, "Roll the dices!");
      EXPECT_EQ(h.board.totalText, "Total score: 0 p");
      EXPECT_EQ(h.board.rollsLeftText, "3");
      EXPECT_FALSE(h.board.diceVisible);
      EXPECT_EQ(s.scorecard.total, 0);
      EXPECT_EQ(s.scorecard.selectedSum, 0);
      EXPECT_FALSE(s.die(6).selected);
      EXPECT_EQ(h.settings.gamesCounter, "1");
      EXPECT_EQ(h.background.loads, 1);
    } else {
      EXPECT_EQ(h.board.category(Sixes).resultText, "30");
      EXPECT_TRUE(h.board.category(Chance).enabled);
      EXPECT_EQ(h.board.totalText, "Selected: 5 p  Total score: 30 p");
      EXPECT_EQ(s.scorecard.total, 30);
      EXPECT_TRUE(s.die(6).selected);
      EXPECT_EQ(h.settings.gamesCounter, "0");
      EXPECT_EQ(h.background.loads, 0);
    }
  }
}

TEST(NewGame, GamesCounterReadsLeniently) {
  struct Case {
    const char* name;
    const char* stored;
    const char* written;
  };
  // The leading digits count and the rest is ignored, so "12 games" becomes 13. A value without
  // digits at the front counts as 0 and becomes 1.
  const Case cases[] = {
      {"number", "7", "8"},
      {"missing", "", "1"},
      {"non-numeric", "many", "1"},
      {"trailing text", "12 games", "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    // Without the warning the new game starts at once and needs no queued answer.
    h.settings.newGameWarning = "0";
    h.settings.gamesCounter = c.stored;
    h.game.ConfirmNewGame();
    EXPECT_EQ(h.settings.gamesCounter, c.written);
  }
}

TEST(NewGame, StartedRightAfterABookingBeginsWithTheAutomaticRoll) {
  GameHarness h;
  h.settings.newGameWarning = "0";
  h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
  h.game.ConfirmNewGame();
  // The roll left pending by the booking survives the new game and becomes its first roll. It
  // leaves 3 - 1 = 2 rolls, and Sixes is open again because the card is new.
  h.autoRoll({1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(h.board.category(Sixes).enabled);
  EXPECT_EQ(h.board.rollsLeftText, "2");
  EXPECT_EQ(h.game.state().scorecard.total, 0);
}

// On a desktop the timer keeps firing inside the nested event loop of a modal
// box; such a tick must wait for the operation that showed the box.
TEST(DeferredTick, NoRollFollowsTheGameEnd) {
  GameHarness h;
  h.settings.zeroPointsWarning = "0";
  h.letTimerFireInsideModalBoxes();
  playGame(h, false);
  h.autoRoll({2, 3, 4, 5, 6, 6});

  // The roll that ended the game used up the queue, so the tick fired inside the scoreboard box
  // has rolled nothing, neither then nor after the box closed.
  EXPECT_TRUE(h.dice.exhausted());
  EXPECT_EQ(h.highScores.recordedTotals, std::vector{591});
  EXPECT_FALSE(h.board.autoRollArmed);
  EXPECT_FALSE(h.board.diceVisible);
  EXPECT_EQ(h.board.rollsLeftText, "3");
  EXPECT_FALSE(h.board.category(Chance).enabled);
  EXPECT_EQ(h.game.state().gameRollCount, 0);
}

TEST(DeferredTick, RunsWhenTheQuestionIsAnswered) {
  struct Case {
    const char* name;
    bool yes;
    const char* rollsLeft;
    bool sixesOpen;
  };
  // A new game starts with 3 rolls and the automatic one leaves 2. A kept game has 2 saved rolls
  // plus 3 for the next turn, and the automatic one leaves 4. Sixes stays closed there, as it is
  // already booked.
  const Case cases[] = {
      {"new game begins with the automatic roll", true, "2", true},
      {"kept game opens its next turn", false, "4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h;
    h.letTimerFireInsideModalBoxes();
    h.playTurn({6, 6, 6, 6, 6, 1}, Sixes);
    h.boxes.yesNoAnswers = {c.yes};
    // The faces are queued directly instead of through autoRoll, because the tick comes from
    // inside the question box that ConfirmNewGame opens.
    h.dice.queue({1, 2, 3, 4, 5, 6});
    h.game.ConfirmNewGame();

    EXPECT_TRUE(h.dice.exhausted()) << "exactly one roll";
    EXPECT_TRUE(h.board.diceVisible);
    EXPECT_EQ(h.board.rollsLeftText, c.rollsLeft);
    EXPECT_EQ(h.board.category(Sixes).enabled, c.sixesOpen);
    EXPECT_FALSE(h.board.autoRollArmed);
  }
}

// The dice still lie as booked until the automatic roll: a second booking
// from them would score one throw twice.
TEST(TurnGap, NoCategoryIsBookedBeforeTheAutomaticRoll) {
  GameHarness h;
  h.playTurn({6, 6, 6, 6, 6, 2}, Sixes);
  // Taken after the booking and before the attempts, so any change below is due to them.
  const std::string rollsLeft = h.board.rollsLeftText;
  const std::string total = h.board.totalText;
  // A yes stands ready so that, if the zero question for Ones did appear, the booking would go
  // through and be noticed instead of being declined.
  h.boxes.yesNoAnswers = {true};
  for (const CategoryId category : {Chance, Ones}) h.game.BookCategory(category);

  EXPECT_EQ(h.board.category(Chance).resultText, "");
  EXPECT_EQ(h.board.category(Ones).resultText, "");
  EXPECT_TRUE(h.boxes.shown.empty()) << "not even the zero question";
  EXPECT_EQ(h.board.rollsLeftText, rollsLeft);
  EXPECT_EQ(h.board.totalText, total);

  h.autoRoll({1, 2, 3, 4, 5, 6});
  h.game.BookCategory(Chance);
  // After the roll the same call succeeds, with 1 + 2 + 3 + 4 + 5 + 6 = 21, which shows that the
  // refused attempt did not use up the category.
  EXPECT_EQ(h.board.category(Chance).resultText, "21");
}

}  // namespace
}  // namespace zd
