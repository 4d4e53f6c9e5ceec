#pragma once

#include <array>

#include "game/CategoryId.h"

namespace zd::advisor {

// Banked rolls the table values one by one; each roll beyond is worth one
// point, as a roll left at the game end is.
inline constexpr int kBankedRollsValued = 22;

// What the advisor expects of the rest of a game between two turns, fitted
// by letting it play against itself (the table generator). n is the number
// of open categories, 0..20.
struct ValueTable {
  // [category - 1][n]: the points the category still brings when it is open.
  std::array<std::array<double, kCategoryCount + 1>, kCategoryCount> categoryPoints{};
  // [face - 1][dice]: how often an upper category is booked with that many
  // dice of its face while the bonus is still open; each row adds up to 1.
  std::array<std::array<double, 7>, 6> upperDice{};
  // [n][Yatzy open][banked rolls]: what the game still brings beyond the
  // open categories and the bonus: the use of the banked rolls in later
  // turns, the rolls left at the end and the all-same awards. With n = 0 it
  // is the rolls left. Whether Yatzy is open tells apart what banked rolls
  // are for: chasing six equal faces takes many.
  using BankRow = std::array<double, kBankedRollsValued + 1>;
  std::array<std::array<BankRow, 2>, kCategoryCount + 1> bankedRolls{};
  // The mean total of the games the generator played with this table, and
  // how many: what the advisor scores, measured apart from any later run.
  double selfPlayMean = 0;
  int selfPlayGames = 0;

  double bankValue(int open, bool yatzyOpen, int banked) const;
};

// The table the build generated.
const ValueTable& builtInValueTable();

}  // namespace zd::advisor
