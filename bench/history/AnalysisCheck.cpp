// The analysis measured and checked against whole games:
//   analysis-check [GAMES [THREADS]]
// 1. The cost of analysing one game of the simulator's simple strategy with
//    64 play-outs a choice, on one thread: seconds of that thread's CPU.
// 2. The mean points lost over GAMES (default 20) such games, with its
//    standard error, beside the difference of the two strategies' means over
//    many whole games: the sum of a game's one-step losses has that
//    difference as its expectation, so the two agree within their errors.
#include <time.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "history/AdvisorAnalyst.h"
#include "history/RecordingGame.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"

namespace {

using zd::history::GameRecord;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

GameRecord simpleGame(std::uint64_t seed) {
  std::vector<GameRecord> games;
  zd::history::RecordingGame recorder([&games](GameRecord&& game) { games.push_back(std::move(game)); });
  zd::sim::SeededDice dice(seed);
  zd::sim::SimpleStrategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recorder);
  simulator.playGame();
  return games.front();
}

struct MeanAndError {
  double mean = 0;
  double error = 0;
};

MeanAndError of(const std::vector<double>& values) {
  double sum = 0, squares = 0;
  for (double v : values) {
    sum += v;
    squares += v * v;
  }
  const auto n = static_cast<double>(values.size());
  const double variance = (squares - sum * sum / n) / (n - 1);
  return {sum / n, std::sqrt(variance / n)};
}

// Whole games of one strategy on `threads` threads, game g on the dice of seed g.
template <typename Strategy>
std::vector<double> totals(int games, int threads, std::uint64_t firstSeed) {
  std::vector<double> results(static_cast<std::size_t>(games));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      Strategy strategy;
      for (int g; (g = next++) < games;) {
        zd::sim::SeededDice dice(firstSeed + static_cast<std::uint64_t>(g));
        zd::sim::Simulator simulator(dice, strategy);
        results[static_cast<std::size_t>(g)] = simulator.playGame().total;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 20;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 4;
  if (games < 2 || threads < 1) {
    std::fputs("usage: analysis-check [GAMES >= 2 [THREADS]]\n", stderr);
    return 2;
  }
  const auto noStop = [](int, int) { return true; };

  // 1. One core per game.
  std::vector<double> seconds;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const GameRecord game = simpleGame(1000 + seed);
    const double before = threadSeconds();
    const auto analysis = zd::history::AdvisorAnalyst({64, 1, seed}).analyse(game, noStop);
    seconds.push_back(threadSeconds() - before);
    std::printf("game %llu: %zu decisions, %.1f ± %.1f points lost, %.2f s of one core\n",
                static_cast<unsigned long long>(seed), analysis->decisions.size(), analysis->pointsLost,
                analysis->error, seconds.back());
  }
  const MeanAndError cost = of(seconds);
  std::printf("Analysis of one game, 64 play-outs a choice, one thread: %.2f s of CPU (± %.2f)\n\n", cost.mean,
              cost.error);

  // 2. The mean points lost against the difference of the means.
  std::vector<double> lost;
  for (int g = 0; g < games; ++g) {
    const GameRecord game = simpleGame(static_cast<std::uint64_t>(5000 + g));
    const auto analysis =
        zd::history::AdvisorAnalyst({64, threads, static_cast<std::uint64_t>(g)}).analyse(game, noStop);
    lost.push_back(analysis->pointsLost);
  }
  const MeanAndError meanLost = of(lost);
  constexpr int kWholeGames = 4000;
  const MeanAndError best = of(totals<zd::sim::BestStrategy>(kWholeGames, threads, 1));
  const MeanAndError simple = of(totals<zd::sim::SimpleStrategy>(kWholeGames, threads, 1));
  const double difference = best.mean - simple.mean;
  const double differenceError = std::hypot(best.error, simple.error);
  const double z = (meanLost.mean - difference) / std::hypot(meanLost.error, differenceError);
  std::printf("Mean points lost over %d simple games: %.1f ± %.1f\n", games, meanLost.mean, meanLost.error);
  std::printf("Advisor %.1f ± %.1f, simple %.1f ± %.1f over %d games each: difference %.1f ± %.1f\n", best.mean,
              best.error, simple.mean, simple.error, kWholeGames, difference, differenceError);
  std::printf("Their gap in combined standard errors: %.2f (%s)\n", z,
              std::abs(z) < 2 ? "they agree" : "they do not agree");
  return 0;
}
