#include "sim/SimpleStrategy.h"

#include <limits>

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

// An open category's place in the order of booking: more points first; on
// equal points the lower maximum, which also gives up the category worth
// least when nothing scores.
int bookingRank(int points, int maximum) { return points * 256 - maximum; }

// The open category of the highest rank; the earlier one on equal ranks.
const CategoryInfo& categoryToBook(const Scorecard& card, const score_table::ThrowScores& scores) {
  const CategoryInfo* best = &allCategories().front();
  int bestRank = std::numeric_limits<int>::min();
  for (const CategoryInfo& info : allCategories()) {
    const int rank = bookingRank(scores[info.id], info.maximum);
    if (card.isAvailable(info.id) && rank > bestRank) {
      best = &info;
      bestRank = rank;
    }
  }
  return *best;
}

}  // namespace

// The throw is counted and scored once; booking and holding both read it.
Move SimpleStrategy::nextMove(const GameState& state, int rollsThisTurn) {
  const FaceCounts counts = state.faceCounts();
  const int face = mostFrequentFace(counts);
  const score_table::ThrowScores scores = score_table::scoresOf(counts);
  const CategoryInfo& best = categoryToBook(state.scorecard, scores);

  const bool bookNow = state.rollsLeft <= 0 || rollsThisTurn >= 3 || counts.count(face) == 6 ||
                       scores[best.id] == best.maximum;
  if (bookNow) return {true, {}, best.id};

  std::array<bool, 6> hold{};
  for (int d = 1; d <= 6; ++d) hold[static_cast<std::size_t>(d - 1)] = state.die(d).face == face;
  return {false, hold, CategoryId::Ones};
}

}  // namespace zd::sim
