#include "sim/SimpleStrategy.h"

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

struct Choice {
  CategoryId id;
  int points;
  int maximum;
};

// More points first; on equal points the category that is harder to fill.
bool better(const Choice& a, const Choice& b) {
  if (a.points != b.points) return a.points > b.points;
  return a.points * b.maximum > b.points * a.maximum;
}

}  // namespace

Move SimpleStrategy::nextMove(const GameState& state, int rollsThisTurn) {
  if (bookNow(state, rollsThisTurn)) return {true, {}, categoryToBook(state)};
  return {false, diceToHold(state), CategoryId::Ones};
}

std::array<bool, 6> SimpleStrategy::diceToHold(const GameState& state) const {
  const int face = mostFrequentFace(FaceCounts(state.faces()));
  std::array<bool, 6> hold{};
  for (int d = 1; d <= 6; ++d) hold[static_cast<std::size_t>(d - 1)] = state.die(d).face == face;
  return hold;
}

bool SimpleStrategy::bookNow(const GameState& state, int rollsThisTurn) const {
  if (state.rollsLeft <= 0 || rollsThisTurn >= 3) return true;
  const FaceCounts counts(state.faces());
  if (counts.count(mostFrequentFace(counts)) == 6) return true;
  const CategoryId best = categoryToBook(state);
  const CategoryInfo& info = categoryInfo(best);
  return score_table::points(best, counts) == info.maximum;
}

CategoryId SimpleStrategy::categoryToBook(const GameState& state) const {
  const score_table::ThrowScores scores = score_table::scoresOf(FaceCounts(state.faces()));
  bool found = false;
  Choice best{CategoryId::Ones, 0, 0};
  Choice cheapest{CategoryId::Ones, 0, 0};
  for (const CategoryInfo& info : allCategories()) {
    if (!state.scorecard.isAvailable(info.id)) continue;
    const Choice choice{info.id, scores[info.id], info.maximum};
    if (!found || better(choice, best)) best = choice;
    if (!found || choice.maximum < cheapest.maximum) cheapest = choice;
    found = true;
  }
  return best.points > 0 ? best.id : cheapest.id;
}

}  // namespace zd::sim
