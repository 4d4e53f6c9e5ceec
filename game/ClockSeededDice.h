#pragma once

#include <cstdint>
#include <limits>
#include <random>

#include "game/GameServices.h"

namespace zd {

// SplitMix64: a small, well-mixed 64-bit generator. Unlike the Mersenne
// Twister, whose 624-word state takes microseconds to seed, it reseeds for
// free, which matters when every roll reseeds.
class SplitMix64 {
 public:
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

  void seed(std::uint64_t value) { state_ = value; }
  result_type operator()();
  // A face 1..6, each with the same chance: Lemire's multiply-and-reject,
  // without the cost of a general distribution.
  int face();

 private:
  std::uint64_t state_ = 0;
};

// The dice of the real game: reseeded at every roll from a high-resolution
// clock mixed with the system's entropy, so two rolls within one clock tick
// still differ, and faces drawn without modulo bias.
class ClockSeededDice final : public DiceRandom {
 public:
  void Reseed() override;
  int RollFace() override;

 private:
  std::random_device entropy_;
  SplitMix64 engine_;
  std::uint64_t reseeds_ = 0;
};

}  // namespace zd
