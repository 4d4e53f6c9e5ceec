#pragma once

#include <cstdint>

#include "game/ClockSeededDice.h"
#include "game/GameServices.h"

namespace zd::sim {

// Dice for reproducible runs: one stream from a fixed seed. Reseed leaves
// the stream alone, so the same seed always plays the same games.
class SeededDice final : public DiceRandom {
 public:
  explicit SeededDice(std::uint64_t seed) { engine_.seed(seed); }
  void Reseed() override {}
  int RollFace() override { return engine_.face(); }

 private:
  SplitMix64 engine_;
};

}  // namespace zd::sim
