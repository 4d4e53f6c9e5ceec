/*
 * Plays a game turn by turn until no category is open. A turn starts with a forced roll unless
 * dice are on the table already, is solved once for the rolls then left, and rerolls until the
 * solver chooses to book.
 */
#include "advisor/GameRun.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/Categories.h"
#include "game/GameConstants.h"

namespace zd::advisor {
namespace {

int roll(Counts kept, int& total, DiceRandom& dice) {
  const DiceSpace& space = DiceSpace::instance();
  for (int n = diceIn(kept); n < 6; ++n) ++kept[static_cast<std::size_t>(dice.RollFace() - 1)];
  const int t = space.throwIndex(kept);
  if (space.allSame(t)) total += kAllSameAward;
  return t;
}

}  // namespace

int playToTheEnd(TurnSolver& solver, GameRun run, DiceRandom& dice, const BookingSeen& seen) {
  const DiceSpace& space = DiceSpace::instance();
  while (run.open != 0) {
    int t = run.throwIndex;
    const int banked = std::max(run.rollsLeft - kRollsPerTurn, 0);
    if (t < 0) {
      t = roll(Counts{}, run.total, dice);
      --run.rollsLeft;
    }
    solver.solve(run.open, run.upperSum, run.rollsLeft);
    TurnChoice choice = solver.choose(t, run.rollsLeft);
    while (!choice.book) {
      t = roll(space.keepCounts(choice.keep), run.total, dice);
      --run.rollsLeft;
      choice = solver.choose(t, run.rollsLeft);
    }
    const CategoryId id = choice.category;
    // A booking of a closed category would leave the scorecard as it was
    // and the game would never end.
    if ((run.open & bitOf(id)) == 0) {
      throw std::logic_error("the advisor booked " + std::string(categoryInfo(id).caption) +
                             ", which is not open");
    }
    const int points = space.points(t, id);
    // Reported before the run changes, so the listener gets the scorecard as the turn found it.
    if (seen) seen(run.open, run.upperSum, banked, id, points);
    run.total += points;
    if (isUpperSection(id)) {
      // Tested on the sum before and after the booking, so the bonus is paid once: 80 + 8 crosses
      // 84, a later 88 + 5 does not.
      if (run.upperSum < kBonusThreshold && run.upperSum + points >= kBonusThreshold) run.total += kUpperBonus;
      run.upperSum += points;
    }
    run.open &= ~bitOf(id);
    // Added after the last booking too, which is why the return takes three off again; two unused
    // rolls end as two points.
    run.rollsLeft += kRollsPerTurn;
    run.throwIndex = -1;
  }
  return run.total + run.rollsLeft - kRollsPerTurn;
}

}  // namespace zd::advisor
