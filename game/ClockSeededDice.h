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
  result_type operator()() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
  }
  // A face 1..6, each with the same chance: Lemire's multiply-and-reject,
  // without the cost of a general distribution.
  int face() {
    constexpr std::uint64_t kFaces = 6;
    // 2^32 mod 6: the low halves of the products below it would favour some faces.
    constexpr auto kRejectBelow = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kFaces);
    std::uint64_t product = 0;
    do {
      product = ((*this)() >> 32) * kFaces;
    } while (static_cast<std::uint32_t>(product) < kRejectBelow);
    return static_cast<int>(product >> 32) + 1;
  }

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
