/*
 * Plays whole games with the solver and gathers what they show. One engine, seeded once, supplies
 * the dice for all games of a batch, so a game depends on the rolls used before it, and the same
 * model, seed and count give the same statistics.
 */
#include "advisor/SelfPlay.h"

#include <bit>
#include <random>

#include "advisor/GameRun.h"
#include "game/GameConstants.h"

namespace zd::advisor {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

// Dice from the generator's engine.
class EngineDice final : public DiceRandom {
 public:
  explicit EngineDice(std::mt19937_64& engine) : engine_(engine) {}
  // Does nothing, so that the dice follow from the batch's seed alone.
  void Reseed() override {}
  int RollFace() override { return face_(engine_); }

 private:
  std::mt19937_64& engine_;
  std::uniform_int_distribution<int> face_{1, 6};
};

// One whole game, with what it shows added to the statistics.
class SelfPlayGame {
 public:
  SelfPlayGame(TurnSolver& solver, std::mt19937_64& engine) : solver_(solver), dice_(engine) {}

  void play(SelfPlayStats& stats) {
    int upper = 0;
    const int final = playToTheEnd(
        solver_, GameRun{}, dice_, [&](CategoryMask open, int upperSum, int banked, CategoryId id, int points) {
          const auto n = at(std::popcount(open));
          stats.turnStarts_[n].push_back({open, upperSum});
          stats.banks_[n][at(std::min(banked, kBankedRollsValued))] += 1;
          stats.pointSum_[at(toNumber(id) - 1)] += points;
          // upperSum is the sum before this booking, so the points are added; the last upper
          // booking leaves the final sum, such as 80 + 8 = 88, which counts as a bonus game.
          if (isUpperSection(id)) upper = upperSum + points;
        });
    ++stats.games_;
    stats.totalSum_ += final;
    if (upper >= kBonusThreshold) ++stats.bonusGames_;
  }

 private:
  TurnSolver& solver_;
  EngineDice dice_;
};

void SelfPlayStats::merge(const SelfPlayStats& other) {
  for (std::size_t n = 0; n < turnStarts_.size(); ++n) {
    // Appending makes the list depend on the order of merging, so batches need a fixed order for
    // repeatable results.
    turnStarts_[n].insert(turnStarts_[n].end(), other.turnStarts_[n].begin(), other.turnStarts_[n].end());
    for (std::size_t b = 0; b < banks_[n].size(); ++b) banks_[n][b] += other.banks_[n][b];
  }
  for (std::size_t c = 0; c < pointSum_.size(); ++c) pointSum_[c] += other.pointSum_[c];
  games_ += other.games_;
  bonusGames_ += other.bonusGames_;
  totalSum_ += other.totalSum_;
}

SelfPlayStats playAgainstItself(const ValueModel& model, std::uint64_t seed, int games) {
  TurnSolver solver(model);
  std::mt19937_64 engine(seed);
  SelfPlayStats stats;
  SelfPlayGame game(solver, engine);
  for (int g = 0; g < games; ++g) game.play(stats);
  return stats;
}

}  // namespace zd::advisor
