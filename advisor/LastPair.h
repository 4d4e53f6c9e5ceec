#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "advisor/ValueModel.h"

namespace zd::advisor {

// The value of every scorecard with one upper and one lower category left,
// by (face - 1, lower category - 7, upper sum 0..84, banked rolls
// 0..kBankedRollsValued), solved exactly: one turn search each, over the
// sections' own values of what a booking leaves.
using LastPairValues = std::vector<float>;
inline constexpr std::size_t kLastPairValueCount = 6 * 14 * (kBonusThreshold + 1) * (kBankedRollsValued + 1);

LastPairValues solveLastPairs(const SectionTables& sections, unsigned threads);

// The value for an `open` of one upper and one lower category.
double lastPairValueIn(std::span<const float> values, CategoryMask open, int upperSum, int banked);

std::span<const float> builtInLastPairs();

}  // namespace zd::advisor
