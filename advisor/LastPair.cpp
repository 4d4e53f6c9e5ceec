/*
 * Fills and reads a flat table of values for scorecards with one upper and one lower category
 * left. Writing and reading share the index from at(), so a change to its order also needs a newly
 * generated table.
 */
#include "advisor/LastPair.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "advisor/Parallel.h"
#include "advisor/TurnSolver.h"

namespace zd::advisor {
namespace {

constexpr int kSums = kBonusThreshold + 1;
constexpr int kBanks = kBankedRollsValued + 1;

std::size_t at(int face, int lower, int sum, int banked) {
  return ((static_cast<std::size_t>(face) * 14 + static_cast<std::size_t>(lower)) * kSums +
          static_cast<std::size_t>(sum)) * kBanks +
         static_cast<std::size_t>(banked);
}

}  // namespace

LastPairValues solveLastPairs(const SectionTables& sections, unsigned threads) {
  // A booking leaves one section only, which the model values exactly.
  const ValueModel model(ValueTable{}, {sections.upper, sections.lowerValues, {}});
  LastPairValues values(kLastPairValueCount);
  constexpr std::size_t kPairs = 6 * 14;
  forEachIndex(kPairs, threads, [&] {
    return [&, solver = std::make_unique<TurnSolver>(model)](std::size_t pair) {
      const int face = static_cast<int>(pair / 14);
      const int lower = static_cast<int>(pair % 14);
      // Pair 33, for example, is face 2 and lower 5, which opens bits 2 and 11. Each pair writes
      // its own slots, so the threads do not collide.
      const CategoryMask open = (1u << face) | (1u << (6 + lower));
      for (int sum = 0; sum < kSums; ++sum) {
        // One solve with the largest bank serves the smaller ones as well. The forced first roll
        // uses one of the turn's three, so a bank of 2 leaves 4.
        solver->solve(open, sum, kBankedRollsValued + kRollsPerTurn - 1);
        for (int banked = 0; banked < kBanks; ++banked) {
          values[at(face, lower, sum, banked)] = static_cast<float>(solver->turnValue(banked + kRollsPerTurn - 1));
        }
      }
    };
  });
  return values;
}

double lastPairValueIn(std::span<const float> values, CategoryMask open, int upperSum, int banked) {
  const int face = std::countr_zero(open & kUpperCategories);
  const int lower = std::countr_zero(open & ~kUpperCategories) - 6;
  return values[at(face, lower, std::min(upperSum, kBonusThreshold), std::clamp(banked, 0, kBankedRollsValued))];
}

}  // namespace zd::advisor
