#pragma once

#include <array>
#include <string_view>

#include "game/CategoryId.h"
#include "game/FaceCounts.h"

namespace zd {

// Points for six faces; 0 means the dice do not fit the category.
using ScoringRule = int (*)(const FaceCounts&);

// The fixed attributes of one category. This table is the only place that
// names a category's texts, board controls, maximum and rule.
struct CategoryInfo {
  CategoryId id;
  std::string_view caption;       // caption of the board control
  std::string_view control;       // board control (but07_onepair)
  std::string_view clickArea;     // transparent click area over the row (platta7)
  std::string_view pointsLabel;   // label showing the booked points (po7; po21 for Yatzy)
  std::string_view bookingText;   // starts the message after a booking with points
  std::string_view zeroText;      // message after a booking with zero; empty for Chance
  int maximum;                    // highest points the rule can give
  ScoringRule rule;
};

const std::array<CategoryInfo, kCategoryCount>& allCategories();

// No game totals more: every category at its maximum, the bonus, and the
// award for six equal faces after every roll of every turn.
int highestGameTotal();
const CategoryInfo& categoryInfo(CategoryId id);

}  // namespace zd
