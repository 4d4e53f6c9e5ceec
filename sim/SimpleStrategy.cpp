#include "sim/SimpleStrategy.h"

#include <algorithm>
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

// What the strategy reads of one throw.
struct ThrowPlan {
  // The categories in the order this strategy books them: more points
  // first; on equal points the lower maximum, which with nothing scoring
  // puts the category worth least first; on equal maxima the earlier.
  std::array<CategoryId, kCategoryCount> bookingOrder;
  int mostFrequentFace;
  bool allSame;
};

// Worked out once for every throw, so a decision looks up its throw's plan
// and searches only for the first open category.
const ThrowPlan& planOf(int throwIndex) {
  static const auto plans = [] {
    std::vector<ThrowPlan> all(score_table::kThrowCount);
    score_table::forEveryThrow([&all](int index, const FaceCounts& counts) {
      const score_table::ThrowScores scores = score_table::scoresAt(index);
      ThrowPlan& plan = all[static_cast<std::size_t>(index)];
      std::ranges::transform(allCategories(), plan.bookingOrder.begin(), &CategoryInfo::id);
      std::ranges::stable_sort(plan.bookingOrder, [&scores](CategoryId a, CategoryId b) {
        if (scores[a] != scores[b]) return scores[a] > scores[b];
        return categoryInfo(a).maximum < categoryInfo(b).maximum;
      });
      plan.mostFrequentFace = mostFrequentFace(counts);
      plan.allSame = counts.count(plan.mostFrequentFace) == 6;
    });
    return all;
  }();
  return plans[static_cast<std::size_t>(throwIndex)];
}

CategoryId categoryToBook(const Scorecard& card, const ThrowPlan& plan) {
  for (CategoryId id : plan.bookingOrder) {
    if (card.isAvailable(id)) return id;
  }
  return CategoryId::Ones;  // unreached: a game asks for no move once every category is booked
}

}  // namespace

Move SimpleStrategy::nextMove(const GameState& state, int rollsThisTurn) {
  const int throwIndex = score_table::throwIndex(state.faceCounts());
  const ThrowPlan& plan = planOf(throwIndex);
  const CategoryId best = categoryToBook(state.scorecard, plan);

  const bool bookNow = state.rollsLeft <= 0 || rollsThisTurn >= 3 || plan.allSame ||
                       score_table::scoresAt(throwIndex)[best] == categoryInfo(best).maximum;
  if (bookNow) return {true, {}, best};

  std::array<bool, 6> hold{};
  for (int d = 1; d <= 6; ++d) {
    hold[static_cast<std::size_t>(d - 1)] = state.die(d).face == plan.mostFrequentFace;
  }
  return {false, hold, CategoryId::Ones};
}

}  // namespace zd::sim
