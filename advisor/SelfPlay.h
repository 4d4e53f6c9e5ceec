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
  using BankCounts = std::array<double, kBankedRollsValued + 1>;

  void merge(const SelfPlayStats& other);

  // The scorecards the games met at a turn start with `open` categories open.
  const std::vector<TurnStart>& turnStarts(int open) const { return turnStarts_[static_cast<std::size_t>(open)]; }
  // How often each bank was met there (the valued ones and more as the last).
  const BankCounts& banks(int open) const { return banks_[static_cast<std::size_t>(open)]; }
  double categoryMean(int category) const { return games_ == 0 ? 0 : pointSum_[static_cast<std::size_t>(category)] / games_; }

  int games() const { return games_; }
  double meanTotal() const { return games_ == 0 ? 0 : totalSum_ / games_; }
  double bonusShare() const { return games_ == 0 ? 0 : static_cast<double>(bonusGames_) / games_; }

 private:
  friend class SelfPlayGame;
  std::array<std::vector<TurnStart>, kCategoryCount + 1> turnStarts_{};
  std::array<BankCounts, kCategoryCount + 1> banks_{};
  std::array<double, kCategoryCount> pointSum_{};
  int games_ = 0;
  int bonusGames_ = 0;
  double totalSum_ = 0;
};

// Plays `games` whole games by the rules of the game, every decision the
// advisor's under `model`, with dice from `seed`. A move the rules do not
// allow throws std::logic_error.
SelfPlayStats playAgainstItself(const ValueModel& model, std::uint64_t seed, int games);

}  // namespace zd::advisor
