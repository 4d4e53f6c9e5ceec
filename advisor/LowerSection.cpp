/*
 * Values each set of open lower categories by working up from the empty set. A booking removes one
 * category, so the turn search for a set reads results of sets one smaller, and those must be
 * finished first.
 */
#include "advisor/LowerSection.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "advisor/DiceSpace.h"
#include "advisor/Parallel.h"
#include "advisor/SearchSteps.h"
#include "game/GameConstants.h"

namespace zd::advisor {
namespace {

constexpr int kBanks = kBankedRollsValued + 1;
constexpr int kRolls = kBankedRollsValued + kRollsPerTurn - 1;  // after a turn's first roll
constexpr int kFirstLower = 6;

std::size_t at(unsigned lower, int banked) {
  return static_cast<std::size_t>(lower) * kBanks + static_cast<std::size_t>(banked);
}

void solveTurn(LowerValues& values, unsigned lower, WholeTurn<double>& turn) {
  const DiceSpace& space = DiceSpace::instance();
  const auto book = [&](int t, int rolls) {
    double best = std::numeric_limits<double>::lowest();
    for (unsigned rest = lower; rest != 0; rest &= rest - 1) {
      const int bit = std::countr_zero(rest);
      const CategoryId id = categoryFromNumber(kFirstLower + bit + 1);
      // The table stops at kBankedRollsValued, so rolls beyond it count one point each: two above
      // the cap give the capped entry plus 2.
      const double after = values[at(lower & ~(1u << bit), std::min(rolls, kBankedRollsValued))];
      const double value = space.points(t, id) + after + std::max(rolls - kBankedRollsValued, 0);
      best = std::max(best, value);
    }
    return best;
  };
  turn.search(space, kRolls, book);
  for (int banked = 0; banked < kBanks; ++banked) values[at(lower, banked)] = static_cast<float>(turn.start(space, banked));
}

}  // namespace

LowerValues solveLowerSection(unsigned threads) {
  LowerValues values(kLowerValueCount);
  // With nothing left to book, each banked roll is worth its one point at the end.
  for (int banked = 0; banked < kBanks; ++banked) values[at(0, banked)] = static_cast<float>(banked);
  // Sets of equal size do not read each other, so they can be solved in parallel; forEachIndex
  // joins its threads before the next size begins.
  for (int open = 1; open <= 14; ++open) {
    std::vector<unsigned> masks;
    for (unsigned mask = 1; mask < (1u << 14); ++mask) {
      if (std::popcount(mask) == open) masks.push_back(mask);
    }
    forEachIndex(masks.size(), threads, [&] {
      return [&, turn = WholeTurn<double>()](std::size_t i) mutable { solveTurn(values, masks[i], turn); };
    });
  }
  return values;
}

double lowerValueIn(std::span<const float> values, std::uint32_t open, int banked) {
  // The shift drops the six upper categories, so category 7 becomes bit 0.
  return values[at(open >> kFirstLower, std::clamp(banked, 0, kBankedRollsValued))];
}

}  // namespace zd::advisor
