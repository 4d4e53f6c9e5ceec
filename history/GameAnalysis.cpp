/*
 * Puts a single choice into words and picks out the analysed decisions that cost most.
 */
#include "history/GameAnalysis.h"

#include <algorithm>

#include "game/Categories.h"
#include "game/ScoreTable.h"

namespace zd::history {

std::string describe(const Choice& choice, const Faces& faces) {
  if (choice.book) {
    return "Book " + std::string(categoryInfo(choice.category).caption) + ": " +
           std::to_string(score_table::points(choice.category, FaceCounts(faces))) + " p";
  }
  std::string held;
  for (std::size_t d = 0; d < faces.size(); ++d) {
    if (!choice.hold[d]) continue;
    if (!held.empty()) held += ", ";
    held += std::to_string(faces[d]);
  }
  return held.empty() ? "Roll all dice" : "Hold " + held + " and roll";
}

// The returned numbers index `decisions`, not the game's events. A loss is a mean of play-outs and
// may be negative; those go out with the zeros. The stable sort keeps equal losses in game order:
// losses 0, 2.5, -1, 4 give 3, 1.
std::vector<std::size_t> GameAnalysis::costliest(std::size_t count) const {
  std::vector<std::size_t> order;
  for (std::size_t d = 0; d < decisions.size(); ++d) {
    if (decisions[d].loss > 0) order.push_back(d);
  }
  std::ranges::stable_sort(order, [this](std::size_t a, std::size_t b) { return decisions[a].loss > decisions[b].loss; });
  if (order.size() > count) order.resize(count);
  return order;
}

}  // namespace zd::history
