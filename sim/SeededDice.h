#pragma once

#include <cstdint>
#include <random>

#include "game/GameServices.h"

namespace zd::sim {

// Dice for reproducible runs: one stream from a fixed seed. Reseed leaves
// the stream alone, so the same seed always plays the same games.
class SeededDice final : public DiceRandom {
 public:
  explicit SeededDice(std::uint64_t seed) : engine_(seed) {}
  void Reseed() override {}
  int RollFace() override { return face_(engine_); }

 private:
  std::mt19937_64 engine_;
  std::uniform_int_distribution<int> face_{1, 6};
};

}  // namespace zd::sim
