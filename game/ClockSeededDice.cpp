#include "game/ClockSeededDice.h"

#include <chrono>

namespace zd {

SplitMix64::result_type SplitMix64::operator()() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31);
}

int SplitMix64::face() {
  constexpr std::uint64_t kFaces = 6;
  // 2^32 mod 6: the low halves of the products below it would favour some faces.
  constexpr std::uint32_t kRejectBelow = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % kFaces);
  std::uint64_t product = 0;
  do {
    product = ((*this)() >> 32) * kFaces;
  } while (static_cast<std::uint32_t>(product) < kRejectBelow);
  return static_cast<int>(product >> 32) + 1;
}

void ClockSeededDice::Reseed() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  const std::uint64_t entropy = (static_cast<std::uint64_t>(entropy_()) << 32) ^ entropy_();
  // The reseed counter keeps consecutive seeds apart even where the
  // system's entropy source is deterministic.
  ++reseeds_;
  engine_.seed(ticks ^ entropy ^ (reseeds_ * 0xD1B54A32D192ED03U));
}

int ClockSeededDice::RollFace() { return engine_.face(); }

}  // namespace zd
