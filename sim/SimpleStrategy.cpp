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

// The categories in the order this strategy books them on one throw: more
// points first; on equal points the lower maximum, which with nothing
// scoring puts the category worth least first; on equal maxima the earlier.
using BookingOrder = std::array<CategoryId, kCategoryCount>;

// Worked out once for every throw, so a decision only looks for the first
// open category.
const BookingOrder& bookingOrder(int throwIndex) {
  static const auto orders = [] {
    std::vector<BookingOrder> all(score_table::kThrowCount);
    for (int index = 0; index < score_table::kThrowCount; ++index) {
      const score_table::ThrowScores scores = score_table::scoresAt(index);
      BookingOrder& order = all[static_cast<std::size_t>(index)];
      std::ranges::transform(allCategories(), order.begin(), &CategoryInfo::id);
      std::ranges::stable_sort(order, [&scores](CategoryId a, CategoryId b) {
        if (scores[a] != scores[b]) return scores[a] > scores[b];
        return categoryInfo(a).maximum < categoryInfo(b).maximum;
      });
    }
    return all;
  }();
  return orders[static_cast<std::size_t>(throwIndex)];
}

CategoryId categoryToBook(const Scorecard& card, int throwIndex) {
  for (CategoryId id : bookingOrder(throwIndex)) {
    if (card.isAvailable(id)) return id;
  }
  return CategoryId::Ones;  // unreached: a game asks for no move once every category is booked
}

}  // namespace

// The throw is counted and scored once; booking and holding both read it.
Move SimpleStrategy::nextMove(const GameState& state, int rollsThisTurn) {
  const FaceCounts counts = state.faceCounts();
  const int face = mostFrequentFace(counts);
  const int throwIndex = score_table::throwIndex(counts);
  const CategoryId best = categoryToBook(state.scorecard, throwIndex);

  const bool bookNow = state.rollsLeft <= 0 || rollsThisTurn >= 3 || counts.count(face) == 6 ||
                       score_table::scoresAt(throwIndex)[best] == categoryInfo(best).maximum;
  if (bookNow) return {true, {}, best};

  std::array<bool, 6> hold{};
  for (int d = 1; d <= 6; ++d) hold[static_cast<std::size_t>(d - 1)] = state.die(d).face == face;
  return {false, hold, CategoryId::Ones};
}

}  // namespace zd::sim
