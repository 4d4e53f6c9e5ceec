#pragma once

#include "advisor/Advisor.h"
#include "sim/Strategy.h"

namespace zd::sim {

// Plays every move the advisor gives.
class BestStrategy final : public Strategy {
 public:
  Move nextMove(const GameState& state, int rollsThisTurn) override;
  // The final total the advisor expects of a game before its first roll.
  double expectedTotal() { return advisor_.expectedGameTotal(); }

 private:
  advisor::Advisor advisor_;
};

}  // namespace zd::sim
