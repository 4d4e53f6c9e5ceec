// The advisor against the simple strategy in the same run: whole games of
// each through the real controller (score, its 95 % confidence interval, the
// bonus share, time per game), and the time of one piece of advice at the
// start of a turn, where the turn has to be searched, as a distribution.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "advisor/Advisor.h"
#include "advisor/TurnSolver.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "sim/Statistics.h"

namespace {

// Each strategy gets its own dice with the same seed, so a run can be repeated. Totals are only
// collected in the timed loop and summarised after it, which keeps the statistics out of the time
// per game. For the last counter, 2 ms a game is 500 games a second; 500 × 1e-5 = 0.005, and its
// inverse is 200 seconds.
template <typename Strategy>
void BM_WholeGames(benchmark::State& state) {
  zd::sim::SeededDice dice(99);
  Strategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  std::vector<int> totals;
  int bonusGames = 0;
  for (auto _ : state) {
    const zd::sim::GameResult result = simulator.playGame();
    totals.push_back(result.total);
    if (result.bonus) ++bonusGames;
  }
  const zd::sim::ScoreSummary s = zd::sim::summarize(totals);
  state.counters["mean"] = s.mean;
  state.counters["ci95+-"] = s.meanMargin;
  state.counters["bonus%"] = 100.0 * bonusGames / s.games;
  // Seconds for 100,000 games: the inverse of the rate of 1/100,000 per game.
  state.counters["s/100k games"] = benchmark::Counter(
      1e-5, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The fixed count gives both strategies 3000 totals, so their means and margins rest on samples of
// equal size; otherwise the library would choose the count from the running time.
BENCHMARK(BM_WholeGames<zd::sim::SimpleStrategy>)->Name("WholeGames/simple")->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGames<zd::sim::BestStrategy>)->Name("WholeGames/best")->Iterations(3000)->Unit(benchmark::kMillisecond);

// The positions the advisor meets at the first decision of each turn.
class RecordingStrategy final : public zd::sim::Strategy {
 public:
  // Stores a copy of the state before the move is chosen, then lets the best strategy decide, so
  // recording does not change the play.
  zd::sim::Move nextMove(const zd::GameState& state, int rollsThisTurn) override {
    if (rollsThisTurn == 1) firstDecisions.push_back(state);
    return best_.nextMove(state, rollsThisTurn);
  }
  std::vector<zd::GameState> firstDecisions;

 private:
  zd::sim::BestStrategy best_;
};

// The games are played on the first call only; later calls return the same list, and the fixed
// seed keeps the positions comparable between runs.
const std::vector<zd::GameState>& turnStarts() {
  static const std::vector<zd::GameState> positions = [] {
    zd::sim::SeededDice dice(5);
    RecordingStrategy recorder;
    zd::sim::Simulator simulator(dice, recorder);
    for (int g = 0; g < 50; ++g) simulator.playGame();
    return recorder.firstDecisions;
  }();
  return positions;
}

// Each advice comes on a new scorecard, so every one searches its turn.
void BM_AdviceAtTurnStart(benchmark::State& state) {
  // Fetched before the loop, so the 50 recorded games are not part of the measured time.
  const auto& positions = turnStarts();
  zd::advisor::Advisor advisor;
  std::vector<double> milliseconds;
  std::size_t next = 0;
  for (auto _ : state) {
    // Each call is timed singly because the percentiles need the separate values, which the
    // library's own average does not give.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(advisor.advise(positions[next]));
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    next = (next + 1) % positions.size();
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // Needs the sorted list. The index is cut down to a whole number: with 1000 times, 0.99 × 999 =
  // 989.01 picks index 989.
  const auto at = [&](double share) {
    return milliseconds[static_cast<std::size_t>(share * static_cast<double>(milliseconds.size() - 1))];
  };
  state.counters["min ms"] = milliseconds.front();
  state.counters["median ms"] = at(0.5);
  state.counters["p90 ms"] = at(0.9);
  state.counters["p99 ms"] = at(0.99);
  state.counters["max ms"] = milliseconds.back();
}
BENCHMARK(BM_AdviceAtTurnStart)->Name("AdviceAtTurnStart")->Iterations(1000)->Unit(benchmark::kMillisecond);

// Keeps the mean score and time of each benchmark as its results pass through to the console, so
// that printComparison can set the two strategies side by side once all runs are over.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  explicit ComparingReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates over repetitions are passed over, as they would overwrite the figures of the
      // real runs under the same name.
      if (run.run_type != Run::RT_Iteration) continue;
      // The name without its fixed iteration count.
      const std::string name = run.run_name.function_name;
      const auto mean = run.counters.find("mean");
      if (mean != run.counters.end()) means_[name] = mean->second.value;
      // The time comes in the unit the benchmark was registered with; both whole-game runs use
      // milliseconds, which the printed text relies on.
      times_[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printComparison() const {
    const auto bm = means_.find("WholeGames/best");
    const auto sm = means_.find("WholeGames/simple");
    // A command-line filter may leave out either strategy, and then nothing is printed. Once both
    // means are found the at() calls below cannot fail, since a time is stored with every mean.
    if (bm == means_.end() || sm == means_.end() || sm->second <= 0) return;
    std::printf("\nBest strategy against the simple one, same run:\n");
    std::printf("  mean score  %.1f / %.1f = %.2f\n", bm->second, sm->second, bm->second / sm->second);
    std::printf("  time a game %.3f ms / %.3f ms = %.1f\n", times_.at("WholeGames/best"),
                times_.at("WholeGames/simple"), times_.at("WholeGames/best") / times_.at("WholeGames/simple"));
  }

 private:
  std::map<std::string, double> means_;
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zd::advisor::Advisor advisor;
  // The search's levels of throws and keeps, the best keep within each keep,
  // each open category's value left behind by dice and rolls, and each
  // throw's points and place in a roll level's row of them.
  constexpr std::size_t kSearchBytes =
      sizeof(double) * ((zd::advisor::kRollsSearched + 1) *
                            (zd::advisor::DiceSpace::kThrows + zd::advisor::DiceSpace::kKeeps) +
                        zd::advisor::DiceSpace::kKeeps + zd::kCategoryCount * 7 * (zd::advisor::kRollsSearched + 1)) +
      (sizeof(double) + sizeof(std::uint16_t)) * zd::advisor::DiceSpace::kThrows * zd::kCategoryCount;
  const zd::advisor::SectionTables sections = zd::advisor::builtInSections();
  std::printf("Advisor memory: value table %zu bytes, sections solved on their own %zu bytes (read-only), "
              "turn search %zu bytes; the build's self-play scored %.1f in %d games\n",
              sizeof(zd::advisor::ValueTable), sections.upper.size_bytes() + sections.lowerValues.size_bytes() +
              sections.lastPairs.size_bytes(), sizeof(zd::advisor::TurnSolver) + kSearchBytes,
              advisor.selfPlayMean(), advisor.selfPlayGames());
  ComparingReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printComparison();
  benchmark::Shutdown();
  return 0;
}
