#include "game/ClockSeededDice.h"

#include <chrono>

namespace zd {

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
