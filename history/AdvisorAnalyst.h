#pragma once

#include <cstdint>

#include "history/GameAnalysis.h"

namespace zd::history {

// The analysis by the advisor. Every decision is replayed on the real game
// with the recorded dice; where the advisor would have chosen otherwise, both
// choices are played out to the game's end with the advisor as the player,
// `playOuts` times each, the n-th play-out of both with the same dice, and
// the loss is the mean of the differences. Decisions are shared out among
// `threads` threads, each with an advisor of its own.
class AdvisorAnalyst final : public GameAnalyst {
 public:
  struct Options {
    int playOuts = 64;
    int threads = 1;
    std::uint64_t seed = 0x5eed;
  };

  AdvisorAnalyst() : AdvisorAnalyst(Options{}) {}
  explicit AdvisorAnalyst(Options options) : options_(options) {}

  std::optional<GameAnalysis> analyse(const GameRecord& game, const Progress& progress) override;

 private:
  Options options_;
};

// The decisions of a recorded game: every booking, and every roll made after
// another roll of its turn (its holds were a choice).
std::vector<std::size_t> decisionEvents(const GameRecord& game);

}  // namespace zd::history
