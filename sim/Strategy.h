#pragma once

#include <array>

#include "game/CategoryId.h"
#include "game/GameState.h"

namespace zd::sim {

// One decision after a roll: hold these dice and roll, or book a category.
struct Move {
  bool book = false;
  std::array<bool, 6> hold{};  // by die 1..6, when rolling
  CategoryId category = CategoryId::Ones;

  bool operator==(const Move&) const = default;
};

// A way to play that the simulator asks after every roll of a turn.
class Strategy {
 public:
  virtual ~Strategy() = default;
  // `rollsThisTurn` counts the turn's rolls so far, its first included.
  virtual Move nextMove(const GameState& state, int rollsThisTurn) = 0;
};

}  // namespace zd::sim
