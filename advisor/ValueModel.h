#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "advisor/LowerSection.h"
#include "advisor/UpperSection.h"
#include "advisor/ValueTable.h"

namespace zd::advisor {

// Open categories as bits: bit (number - 1) set while the category is open.
using CategoryMask = std::uint32_t;
inline constexpr CategoryMask kAllCategories = (1u << kCategoryCount) - 1;
inline constexpr CategoryMask kUpperCategories = 0x3f;

constexpr CategoryMask bitOf(CategoryId id) { return 1u << (toNumber(id) - 1); }

// With only one section open, a scorecard's value is the section's own.
constexpr bool bothSectionsOpen(CategoryMask open) {
  return (open & kUpperCategories) != 0 && (open & ~kUpperCategories) != 0;
}

// The sections solved on their own.
struct SectionTables {
  std::span<const UpperOutlook> upper;
  std::span<const float> lowerValues;
  // One upper and one lower category left; none while they are solved.
  std::span<const float> lastPairs;
};

// The sections the build solved (with the advisor, not in its generator).
SectionTables builtInSections();

// The value of a scorecard between turns (open categories, upper sum,
// banked rolls) with both sections open is a sum of terms weighted by the
// table's layer for the number of open categories. Each term is given as
// sink(index, amount).
//
// The terms that do not depend on the bank:
// - each pair of open categories, for what one does for the other (the
//   dice that miss one often fit the other);
// - while the bonus is open, how far the upper sum is ahead of four dice of
//   every booked face; once it is won, each open upper category on its own.
template <typename Sink>
void forEachFixedTerm(CategoryMask open, int upperSum, Sink sink) {
  for (CategoryMask first = open; first != 0; first &= first - 1) {
    const int a = std::countr_zero(first);
    for (CategoryMask second = first & (first - 1); second != 0; second &= second - 1) {
      const int b = std::countr_zero(second);
      sink(ValueTerms::kPairs + b * (b - 1) / 2 + a, 1.0);
    }
  }
  const unsigned upperOpen = open & kUpperCategories;
  if (upperOpen == 0) return;
  if (upperSum < kBonusThreshold) {
    int bookedFaces = 0;
    for (int face = 1; face <= 6; ++face) {
      if ((upperOpen & (1u << (face - 1))) == 0) bookedFaces += face;
    }
    const int ahead = upperSum - 4 * bookedFaces;
    const int bucket = std::clamp(static_cast<int>(std::floor((ahead + kSlackBuckets / 2 * kSlackStep) /
                                                              static_cast<double>(kSlackStep))),
                                  0, kSlackBuckets - 1);
    sink(ValueTerms::kSlack + (std::popcount(upperOpen) - 1) * kSlackBuckets + bucket, 1.0);
  } else {
    for (unsigned rest = upperOpen; rest != 0; rest &= rest - 1) {
      sink(ValueTerms::kUpperAfterBonus + std::countr_zero(rest), 1.0);
    }
  }
}

// The terms that do, with the bank up to the valued rolls:
// - each open category, by the bank: what it still brings, and how much
//   banked rolls help it (a straight piece between two knots);
// - the bank itself;
// - the lower section solved on its own, with the bank and with rolls the
//   upper turns lend it;
// - while the bonus is open, its chance in the upper section solved on its
//   own, passing none, half or all of the open lower categories' turns.
template <typename Sink>
void forEachBankTerm(CategoryMask open, int upperSum, int banked, const SectionTables& sections, Sink sink) {
  const int bank = std::clamp(banked, 0, kBankedRollsValued);
  int knot = 0;
  while (knot + 2 < kBankKnotCount && bank >= kBankKnots[static_cast<std::size_t>(knot + 1)]) ++knot;
  const int from = kBankKnots[static_cast<std::size_t>(knot)];
  const double along = static_cast<double>(bank - from) / (kBankKnots[static_cast<std::size_t>(knot + 1)] - from);
  for (CategoryMask rest = open; rest != 0; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    sink(ValueTerms::kOpenByBank + c * kBankKnotCount + knot, 1 - along);
    sink(ValueTerms::kOpenByBank + c * kBankKnotCount + knot + 1, along);
  }
  sink(ValueTerms::kBank + bank, 1.0);
  const unsigned upperOpen = open & kUpperCategories;
  const int lower = std::popcount(open & ~kUpperCategories);
  if (lower > 0) {
    sink(ValueTerms::kLower, lowerValueIn(sections.lowerValues, open, bank));
    sink(ValueTerms::kLower + 1, lowerValueIn(sections.lowerValues, open, bank + 2));
    sink(ValueTerms::kLower + 2, lowerValueIn(sections.lowerValues, open, bank + std::popcount(upperOpen)));
  }
  if (upperOpen == 0 || upperSum >= kBonusThreshold) return;
  if (lower > 0) {
    // Both sections sharing the bank, each of them solved on its own.
    double shared = 0;
    for (int upperRolls = 0; upperRolls <= bank; ++upperRolls) {
      shared = std::max(shared, lowerValueIn(sections.lowerValues, open, bank - upperRolls) +
                                    upperPointsIn(sections.upper, upperOpen, upperSum, lower / 2, upperRolls));
    }
    sink(ValueTerms::kSharedBank, shared);
  }
  for (std::size_t i = 0; i < kPassedHalves.size(); ++i) {
    sink(ValueTerms::kBonusChance + (std::popcount(upperOpen) - 1) * static_cast<int>(kPassedHalves.size()) +
             static_cast<int>(i),
         bonusChanceIn(sections.upper, upperOpen, upperSum, lower * kPassedHalves[i] / 2, bank));
  }
}

// The value of a scorecard between turns: the points still to come from the
// open categories, the bonus when it is still open, the banked rolls' use in
// later turns and the rolls left at the end.
class ValueModel {
 public:
  ValueModel(const ValueTable& table, const SectionTables& sections);

  // The value with every bank from 0 to out.size() - 1. With no category
  // open it is the rolls left; rolls beyond those the table values are
  // worth one point each.
  void valueByBank(CategoryMask open, int upperSum, std::span<double> out) const;

  const ValueTable& table() const { return table_; }
  const SectionTables& sections() const { return sections_; }

 private:
  ValueTable table_;
  SectionTables sections_;
};

}  // namespace zd::advisor
