/*
 * Gives the expected points from a scorecard to the game's end, with entry b of the output for b
 * banked rolls. valueByBank takes them from the solved section tables, the table of last pairs or
 * the fitted weights, whichever fits the open categories. In all three, rolls beyond
 * kBankedRollsValued add one point each.
 */
#include "advisor/ValueModel.h"

#include "advisor/LastPair.h"

namespace zd::advisor {

ValueModel::ValueModel(const ValueTable& table, const SectionTables& sections)
    : table_(table), sections_(sections) {}

void ValueModel::valueByBank(CategoryMask open, int upperSum, std::span<double> out) const {
  // With one section left the value is that section's own, and with one
  // category of each that of the pair, all solved exactly.
  if (!bothSectionsOpen(open)) {
    for (std::size_t b = 0; b < out.size(); ++b) {
      const int banked = static_cast<int>(b);
      const int valued = std::min(banked, kBankedRollsValued);
      // The upper section gets no passes here, as no lower category is left to take a turn.
      out[b] = (banked - valued) + ((open & kUpperCategories) == 0
                                        ? lowerValueIn(sections_.lowerValues, open, valued)
                                        : upperPointsIn(sections_.upper, open, upperSum, 0, valued));
    }
    return;
  }
  // Both sections are open at this point, so two categories mean one of each. Without a pair table
  // the fitted layer below takes over.
  if (std::popcount(open) == 2 && !sections_.lastPairs.empty()) {
    for (std::size_t b = 0; b < out.size(); ++b) {
      const int banked = static_cast<int>(b);
      const int valued = std::min(banked, kBankedRollsValued);
      out[b] = (banked - valued) + lastPairValueIn(sections_.lastPairs, open, upperSum, valued);
    }
    return;
  }
  // fitLayer builds its equations from the same fixed and bank terms, so changing those terms
  // means fitting the layers again.
  const ValueTable::Layer& weights = table_.layers[static_cast<std::size_t>(std::popcount(open))];
  double fixed = 0;
  forEachFixedTerm(open, upperSum, [&](int term, double amount) { fixed += weights[static_cast<std::size_t>(term)] * amount; });
  for (std::size_t b = 0; b < out.size(); ++b) {
    const int banked = static_cast<int>(b);
    const int valued = std::min(banked, kBankedRollsValued);
    double value = fixed + (banked - valued);
    forEachBankTerm(open, upperSum, valued, sections_,
                    [&](int term, double amount) { value += weights[static_cast<std::size_t>(term)] * amount; });
    out[b] = value;
  }
}

}  // namespace zd::advisor
