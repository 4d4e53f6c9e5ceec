#include "game/ClockSeededDice.h"

#include <chrono>

namespace zd {

SplitMix64::result_type SplitMix64::operator()() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31);
}

void ClockSeededDice::Reseed() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const std::uint64_t entropy = (static_cast<std::uint64_t>(entropy_()) << 32) ^ entropy_();
  // The reseed counter keeps consecutive seeds apart even where the
  // system's entropy source is deterministic.
  ++reseeds_;
  engine_.seed(ticks ^ entropy ^ (reseeds_ * 0xD1B54A32D192ED03U));
  face_.reset();
}

int ClockSeededDice::RollFace() { return face_(engine_); }

}  // namespace zd
