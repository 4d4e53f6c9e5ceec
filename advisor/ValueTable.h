#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/CategoryId.h"
#include "game/GameConstants.h"

namespace zd::advisor {

// Banked rolls the table values one by one; each roll beyond is worth one
// point, as a roll left at the game end is.
inline constexpr int kBankedRollsValued = 22;

// A category's value changes with the bank along straight pieces between
// these numbers of banked rolls.
inline constexpr std::array<int, 5> kBankKnots{0, 2, 5, 10, kBankedRollsValued};
inline constexpr int kBankKnotCount = static_cast<int>(kBankKnots.size());

// How far the upper sum is from four dice of every face booked, in steps of
// four points: the buckets of the bonus's own terms.
inline constexpr int kSlackBuckets = 14;
inline constexpr int kSlackStep = 4;

// The upper section solved on its own is asked with none, half and all of the
// open lower categories' turns to pass (in halves).
inline constexpr std::array<int, 3> kPassedHalves{0, 1, 2};

// The terms of a scorecard's value, in the order of a layer's weights (they
// are in `ValueModel`): first those that do not depend on the bank.
struct ValueTerms {
  static constexpr int kPairs = 0;  // [higher category - 1][lower category - 1], a triangle
  static constexpr int kSlack = kPairs + kCategoryCount * (kCategoryCount - 1) / 2;  // [upper open - 1][bucket]
  static constexpr int kUpperAfterBonus = kSlack + 6 * kSlackBuckets;  // [face - 1]
  static constexpr int kFirstBankTerm = kUpperAfterBonus + 6;
  static constexpr int kOpenByBank = kFirstBankTerm;  // [category - 1][knot]
  static constexpr int kBank = kOpenByBank + kCategoryCount * kBankKnotCount;
  static constexpr int kLower = kBank + kBankedRollsValued + 1;  // [lent rolls]
  static constexpr int kBonusChance = kLower + 3;                // [upper open - 1][passes]
  static constexpr int kSharedBank = kBonusChance + 6 * static_cast<int>(kPassedHalves.size());
  static constexpr int kCount = kSharedBank + 1;
};

// What the advisor expects of the rest of a game between two turns, fitted
// at build time to the turn search itself, fewest open categories first.
// A layer holds the weights of the terms for one number of open categories
// (0..20); the terms are in `ValueModel`.
struct ValueTable {
  using Layer = std::array<double, ValueTerms::kCount>;
  std::array<Layer, kCategoryCount + 1> layers{};
  // The mean points of each category in the generator's games.
  std::array<double, kCategoryCount> categoryMeans{};
  // The mean total of the games the generator played with this table, and
  // how many: what the advisor scores, measured apart from any later run.
  double selfPlayMean = 0;
  int selfPlayGames = 0;
};

// The table the build generated.
const ValueTable& builtInValueTable();

}  // namespace zd::advisor
