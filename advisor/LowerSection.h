#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "advisor/ValueTable.h"

namespace zd::advisor {

// The expected points of the lower section played on its own and exactly,
// by (open lower categories as 14 bits, banked rolls 0..kBankedRollsValued):
// its categories, the all-same awards and the rolls left at its end.
using LowerValues = std::vector<float>;
inline constexpr std::size_t kLowerValueCount = (std::size_t{1} << 14) * (kBankedRollsValued + 1);

LowerValues solveLowerSection(unsigned threads);

// The value for the lower categories open in `open` (categories 7..20),
// the bank capped at the valued rolls.
double lowerValueIn(std::span<const float> values, std::uint32_t open, int banked);

std::span<const float> builtInLowerValues();

}  // namespace zd::advisor
