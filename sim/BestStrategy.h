#pragma once

#include "advisor/Advisor.h"
#include "sim/Strategy.h"

namespace zd::sim {

// Plays every move the advisor gives.
class BestStrategy final : public Strategy {
 public:
  Move nextMove(const GameState& state, int rollsThisTurn) override;
  double selfPlayMean() const { return advisor_.selfPlayMean(); }
  int selfPlayGames() const { return advisor_.selfPlayGames(); }

 private:
  advisor::Advisor advisor_;
};

}  // namespace zd::sim
