#include "sim/SimpleStrategy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/Categories.h"
#include "game/FaceCounts.h"
#include "game/ScoreTable.h"

namespace zd::sim {
namespace {

// The face most dice show; the higher face on a tie.
int mostFrequentFace(const FaceCounts& counts) {
  int best = 6;
  for (int face = 5; face >= 1; --face) {
    if (counts.count(face) > counts.count(best)) best = face;
  }
  return best;
}

// What the strategy reads of one throw, small enough for the plans of all
// throws to stay in the first-level cache.
struct ThrowPlan {
  // Category numbers in the order this strategy books them: more points
  // first; on equal points the lower maximum, which with nothing scoring
  // puts the category worth least first; on equal maxima the earlier.
  std::array<std::uint8_t, kCategoryCount> bookingOrder;
  std::uint32_t scoresMaximum;  // bit n - 1: category n scores its maximum
  std::uint8_t mostFrequentFace;
  bool allSame;

  bool scoresMaximumIn(CategoryId id) const {
    return (scoresMaximum >> (toNumber(id) - 1) & 1U) != 0;
  }
};

// Worked out once for every throw, so a decision looks up its throw's plan
// and searches only for the first open category.
const ThrowPlan& planOf(int throwIndex) {
  static const auto plans = [] {
    std::vector<ThrowPlan> all(score_table::kThrowCount);
    score_table::forEveryThrow([&all](int index, const FaceCounts& counts) {
      const score_table::ThrowScores scores = score_table::scoresAt(index);
      std::array<const CategoryInfo*, kCategoryCount> ranked{};
      std::ranges::transform(allCategories(), ranked.begin(),
                             [](const CategoryInfo& info) { return &info; });
      std::ranges::stable_sort(ranked, [&scores](const CategoryInfo* a, const CategoryInfo* b) {
        if (scores[a->id] != scores[b->id]) return scores[a->id] > scores[b->id];
        return a->maximum < b->maximum;
      });

      ThrowPlan& plan = all[static_cast<std::size_t>(index)];
      plan.scoresMaximum = 0;
      for (std::size_t k = 0; k < ranked.size(); ++k) {
        const int number = toNumber(ranked[k]->id);
        plan.bookingOrder[k] = static_cast<std::uint8_t>(number);
        if (scores[ranked[k]->id] == ranked[k]->maximum) plan.scoresMaximum |= 1U << (number - 1);
      }
      plan.mostFrequentFace = static_cast<std::uint8_t>(mostFrequentFace(counts));
      plan.allSame = counts.count(plan.mostFrequentFace) == 6;
    });
    return all;
  }();
  return plans[static_cast<std::size_t>(throwIndex)];
}

CategoryId categoryToBook(const Scorecard& card, const ThrowPlan& plan) {
  for (const std::uint8_t number : plan.bookingOrder) {
    if (card.isAvailable(categoryFromNumber(number))) return categoryFromNumber(number);
  }
  return CategoryId::Ones;  // unreached: a game asks for no move once every category is booked
}

}  // namespace

Move SimpleStrategy::nextMove(const GameState& state, int rollsThisTurn) {
  const ThrowPlan& plan = planOf(score_table::throwIndex(state.faceCounts()));
  const CategoryId best = categoryToBook(state.scorecard, plan);

  const bool bookNow = state.rollsLeft <= 0 || rollsThisTurn >= 3 || plan.allSame ||
                       plan.scoresMaximumIn(best);
  if (bookNow) return {true, {}, best};

  std::array<bool, 6> hold{};
  for (int d = 1; d <= 6; ++d) {
    hold[static_cast<std::size_t>(d - 1)] = state.die(d).face == plan.mostFrequentFace;
  }
  return {false, hold, CategoryId::Ones};
}

}  // namespace zd::sim
