#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "advisor/TurnSolver.h"
#include "advisor/ValueTable.h"

namespace zd::advisor {

// A scorecard at the start of a turn.
struct TurnStart {
  CategoryMask open;
  int upperSum;
};

// What games of the advisor against itself show, gathered so that batches
// can be played apart and merged in a fixed order.
class SelfPlayStats {
 public:
  // Turn starts kept per number of open categories and batch.
  static constexpr std::size_t kTurnStartsKept = 16;

  void merge(const SelfPlayStats& other);
  // The categories' and the bonus's part of the table as these games
  // measured them; entries seen rarely lean on the category's average over
  // all stages. The banked rolls' part is taken from `previous`.
  ValueTable fittedTable(const ValueTable& previous) const;
  // Some of the scorecards the games met with `open` categories open, each
  // with a twin in which Yatzy traded places with another category, so that
  // both states of Yatzy are valued at every stage.
  const std::vector<TurnStart>& turnStarts(int open) const { return turnStarts_[static_cast<std::size_t>(open)]; }

  int games() const { return games_; }
  double meanTotal() const { return games_ == 0 ? 0 : totalSum_ / games_; }
  double bonusShare() const { return games_ == 0 ? 0 : static_cast<double>(bonusGames_) / games_; }

 private:
  friend class SelfPlayGame;
  std::array<std::array<double, kCategoryCount + 1>, kCategoryCount> pointSum_{};
  std::array<std::array<double, kCategoryCount + 1>, kCategoryCount> pointCount_{};
  std::array<std::array<double, 7>, 6> upperDice_{};
  std::array<std::vector<TurnStart>, kCategoryCount + 1> turnStarts_{};
  int games_ = 0;
  int bonusGames_ = 0;
  double totalSum_ = 0;
};

// Plays `games` whole games by the rules of the game, every decision the
// advisor's under `table`, with dice from `seed`. A move the rules do not
// allow throws std::logic_error.
SelfPlayStats playAgainstItself(const ValueTable& table, std::uint64_t seed, int games);

// The table to start from before any game is played: every category at
// half its maximum, upper categories booked with binomially many dice, each
// banked roll worth one point.
ValueTable startingTable();

// The value of every bank at a turn start: the turn searched with the bank
// plus the turn's three rolls, less the categories' and the bonus's part.
// Averaged over the turn starts with n categories open, it is row n of the
// banked rolls' table, computed from the rows below it.
ValueTable::BankRow bankValuesAt(TurnSolver& solver, const ValueModel& model,
                                                         const TurnStart& start);

}  // namespace zd::advisor
