#include "game/ClockSeededDice.h"

#include <chrono>

namespace zd {

void ClockSeededDice::Reseed() {
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // The reseed counter keeps consecutive seeds apart even where the
  // system's entropy source is deterministic.
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     entropy_(), entropy_(), ++reseeds_};
  engine_.seed(seed);
  face_.reset();
}

int ClockSeededDice::RollFace() { return face_(engine_); }

}  // namespace zd
