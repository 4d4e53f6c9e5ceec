#pragma once

#include <cstdint>
#include <random>

#include "game/GameServices.h"

namespace zd {

// The dice of the real game: reseeded at every roll from a high-resolution
// clock mixed with the system's entropy, so two rolls within one clock tick
// still differ, and faces drawn without modulo bias.
class ClockSeededDice final : public DiceRandom {
 public:
  void Reseed() override;
  int RollFace() override;

 private:
  std::random_device entropy_;
  std::mt19937 engine_;
  std::uniform_int_distribution<int> face_{1, 6};
  std::uint32_t reseeds_ = 0;
};

}  // namespace zd
