#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "advisor/ValueTable.h"

namespace zd::advisor {

// Open categories as bits: bit (number - 1) set while the category is open.
using CategoryMask = std::uint32_t;
inline constexpr CategoryMask kAllCategories = (1u << kCategoryCount) - 1;
inline constexpr CategoryMask kUpperCategories = 0x3f;

constexpr CategoryMask bitOf(CategoryId id) { return 1u << (toNumber(id) - 1); }

// The value of a scorecard between turns: the points still to come from
// the open categories, the bonus when it is still open, and the value of the
// banked rolls.
class ValueModel {
 public:
  explicit ValueModel(const ValueTable& table);

  // Expected points from the open categories and the bonus after the
  // booking that leaves `open` and the upper sum `upperSum` (at 84 the bonus
  // is already earned and counts no more); banked rolls not included.
  double future(CategoryMask open, int upperSum) const;
  // The banked rolls' part: what `banked` rolls bring with `open` categories.
  double bankValue(CategoryMask open, int banked) const;
  // The chance that the open upper categories still reach the bonus.
  double bonusChance(CategoryMask open, int upperSum) const;

  const ValueTable& table() const { return table_; }

 private:
  ValueTable table_;
  // [upperSum 0..83][open upper categories as 6 bits]
  std::vector<double> bonusChance_;
};

}  // namespace zd::advisor
