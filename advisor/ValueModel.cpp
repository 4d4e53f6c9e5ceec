/*
 * Estimates what a scorecard is still worth, from the averages of a value table. The constructor
 * works out in advance the chance of the bonus for each upper sum below the threshold and set of
 * open upper categories; future() adds it to the category averages, while bankValue() values the
 * banked rolls separately.
 */
#include "advisor/ValueModel.h"

#include <algorithm>
#include <bit>

#include "game/GameConstants.h"

namespace zd::advisor {
namespace {

constexpr int kMostUpper = 126;  // six of every face

}  // namespace

ValueModel::ValueModel(const ValueTable& table)
    : table_(table), bonusChance_(static_cast<std::size_t>(kBonusThreshold) * 64, 0.0) {
  // The upper categories are taken as independent: the distribution of what
  // the open ones add is the convolution of their booking distributions.
  for (unsigned upper = 0; upper < 64; ++upper) {
    // sum[s] is the chance that the faces handled so far add exactly s; each open face spreads it
    // over 0 to 6 dice.
    std::array<double, kMostUpper + 1> sum{};
    sum[0] = 1.0;
    for (int face = 1; face <= 6; ++face) {
      if ((upper & (1u << (face - 1))) == 0) continue;
      std::array<double, kMostUpper + 1> next{};
      const auto& dice = table_.upperDice[static_cast<std::size_t>(face - 1)];
      for (int s = 0; s <= kMostUpper; ++s) {
        if (sum[static_cast<std::size_t>(s)] == 0.0) continue;
        for (int n = 0; n <= 6 && s + n * face <= kMostUpper; ++n) {
          next[static_cast<std::size_t>(s + n * face)] +=
              sum[static_cast<std::size_t>(s)] * dice[static_cast<std::size_t>(n)];
        }
      }
      sum = next;
    }
    // Summing from the top gives the chance of at least s more points, stored under the upper sum
    // that needs just s: with the bonus at 84, s = 14 fills row 70.
    double atLeast = 0.0;
    for (int s = kMostUpper; s >= 0; --s) {
      atLeast += sum[static_cast<std::size_t>(s)];
      if (s <= kBonusThreshold && s >= 1) {
        bonusChance_[static_cast<std::size_t>(kBonusThreshold - s) * 64 + upper] = atLeast;
      }
    }
  }
}

double ValueModel::bonusChance(CategoryMask open, int upperSum) const {
  if (upperSum >= kBonusThreshold) return 1.0;
  // The index fits only while the upper categories are the lowest six bits of the mask.
  return bonusChance_[static_cast<std::size_t>(upperSum) * 64 + (open & kUpperCategories)];
}

double ValueModel::future(CategoryMask open, int upperSum) const {
  const auto n = static_cast<std::size_t>(std::popcount(open));
  if (n == 0) return 0.0;
  double value = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (open & (1u << c)) value += table_.categoryPoints[static_cast<std::size_t>(c)][n];
  }
  // From the threshold on the bonus has already been counted and must not be added again.
  if (upperSum < kBonusThreshold) value += kUpperBonus * bonusChance(open, upperSum);
  return value;
}

double ValueModel::bankValue(CategoryMask open, int banked) const {
  return table_.bankValue(std::popcount(open), (open & bitOf(CategoryId::Yatzy)) != 0, banked);
}

double ValueTable::bankValue(int open, bool yatzyOpen, int banked) const {
  const int valued = std::clamp(banked, 0, kBankedRollsValued);
  const BankRow& row = bankedRolls[static_cast<std::size_t>(open)][yatzyOpen ? 1 : 0];
  // Rolls beyond the last tabled entry count one point each.
  return row[static_cast<std::size_t>(valued)] + (banked - valued);
}

}  // namespace zd::advisor
