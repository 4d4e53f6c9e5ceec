#pragma once

#include "game/GameState.h"
#include "sim/Strategy.h"

namespace zd::sim {

// A plain way to play: hold the dice of the most frequent face, roll up to
// three times a turn, and book the open category that scores most, giving up
// the category worth least when nothing scores.
class SimpleStrategy final : public Strategy {
 public:
  Move nextMove(const GameState& state, int rollsThisTurn) override;
};

}  // namespace zd::sim
