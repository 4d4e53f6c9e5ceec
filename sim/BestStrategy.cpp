/*
 * Turns the advisor's answer for the current game state into a simulator move; the roll count goes
 * unused.
 */
#include "sim/BestStrategy.h"

namespace zd::sim {

Move BestStrategy::nextMove(const GameState& state, int) {
  const advisor::Advice advice = advisor_.advise(state);
  if (advice.action == advisor::Advice::Action::Book) return {true, {}, advice.category};
  return {false, advice.hold, CategoryId::Ones};
}

}  // namespace zd::sim
