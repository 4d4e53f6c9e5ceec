// The sections solved on their own and the fit of the value table: checked
// against closed forms and against the turn search, which shares nothing
// with the sections' own search but the dice.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "advisor/LowerSection.h"
#include "advisor/Parallel.h"
#include "advisor/TurnSolver.h"
#include "advisor/UpperSection.h"
#include "advisor/ValueFit.h"
#include "advisor/ValueModel.h"

namespace zd::advisor {
namespace {

using enum CategoryId;

const SectionTables& sections() {
  static const SectionTables tables = builtInSections();
  return tables;
}

// Sixes alone from 60 needs four sixes in a turn: each die shows a six
// within three rolls with 1 - (5/6)^3. A turn it may pass is a second try.
TEST(UpperSection, SixesAloneFromSixtyIsTheBinomialAndAPassASecondTry) {
  const double six = 1 - std::pow(5.0 / 6.0, 3);
  double fourOrMore = 0;
  for (int k = 4; k <= 6; ++k) {
    const double ways = k == 4 ? 15 : k == 5 ? 6 : 1;
    fourOrMore += ways * std::pow(six, k) * std::pow(1 - six, 6 - k);
  }
  const unsigned sixes = bitOf(Sixes);
  EXPECT_NEAR(bonusChanceIn(sections().upper, sixes, 60, 0, 0), fourOrMore, 1e-4);
  EXPECT_NEAR(bonusChanceIn(sections().upper, sixes, 60, 1, 0), 1 - std::pow(1 - fourOrMore, 2), 1e-4);
  EXPECT_EQ(bonusChanceIn(sections().upper, sixes, 84, 0, 0), 1.0);
}

// The lower section's values are what the advisor's own turn search makes
// of them one booking later: the same bookings, awards and banked rolls.
// (With one section open the model takes the section's own values.)
TEST(LowerSection, IsWhatTheTurnSearchMakesOfIt) {
  const ValueModel model(ValueTable{}, sections());
  TurnSolver solver(model);
  const CategoryMask cases[] = {
      bitOf(Chance),
      bitOf(Yatzy) | bitOf(FiveOfAKind),
      bitOf(SmallStraight) | bitOf(LargeStraight) | bitOf(FullStraight),
      bitOf(OnePair) | bitOf(TwoPairs) | bitOf(ThreePairs) | bitOf(House) | bitOf(Tower) | bitOf(Yatzy),
      kAllCategories & ~kUpperCategories,
  };
  for (CategoryMask open : cases) {
    for (int banked : {0, 3, 12, kBankedRollsValued}) {
      SCOPED_TRACE(testing::Message() << "open " << open << ", banked " << banked);
      solver.solve(open, 0, banked + 2);
      EXPECT_NEAR(solver.turnValue(banked + 2), lowerValueIn(sections().lowerValues, open, banked), 2e-3);
    }
  }
}

TEST(ValueFit, DrawsScorecardsOfTheSizeAskedWithBothSectionsOpen) {
  EXPECT_THROW(drawnTurnStarts(1, 1, 1), std::invalid_argument);
  for (int open = 2; open <= kCategoryCount; ++open) {
    for (const TurnStart& start : drawnTurnStarts(open, 30, static_cast<std::uint64_t>(open))) {
      EXPECT_EQ(std::popcount(start.open), open);
      EXPECT_TRUE(bothSectionsOpen(start.open));
      EXPECT_GE(start.upperSum, 0);
      EXPECT_LE(start.upperSum, kBonusThreshold);
      if ((start.open & kUpperCategories) == kUpperCategories) {
        EXPECT_EQ(start.upperSum, 0);
      }
    }
  }
}

// The layer's weighted sum of the terms, as the fit sees a scorecard.
double weightedTerms(const ValueTable::Layer& layer, CategoryMask open, int banked) {
  double value = 0;
  const auto add = [&](int term, double amount) { value += layer[static_cast<std::size_t>(term)] * amount; };
  forEachFixedTerm(open, 0, add);
  forEachBankTerm(open, 0, banked, sections(), add);
  return value;
}

// Where the turn search's values are a sum of the terms (a scorecard of
// the lower section only: its own value, which is a term), the fit finds
// them but for the little its ridge takes, and the same on any number of
// threads.
TEST(ValueFit, FindsAValueItsTermsCanExpressOnAnyNumberOfThreads) {
  constexpr int kOpen = 3;
  constexpr double kOff = 0.5;
  std::vector<TurnStart> starts;
  for (unsigned lower = 0; lower < (1u << 14); ++lower) {
    if (std::popcount(lower) == kOpen) starts.push_back({lower << 6, 0});
  }
  SelfPlayStats::BankCounts banks{};
  banks.fill(1);
  const ValueModel model(ValueTable{}, sections());
  const ValueTable::Layer fitted = fitLayer(model, starts, banks, 1);
  EXPECT_EQ(fitLayer(model, starts, banks, 3), fitted);
  double squares = 0;
  int values = 0;
  for (const TurnStart& start : starts) {
    for (int banked : {0, 5, kBankedRollsValued}) {
      const double error =
          weightedTerms(fitted, start.open, banked) - lowerValueIn(sections().lowerValues, start.open, banked);
      EXPECT_LT(std::abs(error), kOff);
      squares += error * error;
      ++values;
    }
  }
  EXPECT_LT(std::sqrt(squares / values), kOff / 3);
}

// The generator's threads: every index once, and a fault of one (an
// illegal booking in self-play) reaches the caller, whatever thread met it.
TEST(Parallel, CallsEveryIndexOnceAndHandsOnAFault) {
  for (unsigned threads : {1u, 4u}) {
    std::vector<std::atomic<int>> calls(1000);
    forEachIndex(calls.size(), threads, [&] { return [&](std::size_t i) { ++calls[i]; }; });
    for (const std::atomic<int>& count : calls) EXPECT_EQ(count, 1);
    EXPECT_THROW(forEachIndex(1000, threads,
                              [] {
                                return [](std::size_t i) {
                                  if (i == 617) throw std::logic_error("index 617");
                                };
                              }),
                 std::logic_error);
  }
}

}  // namespace
}  // namespace zd::advisor
