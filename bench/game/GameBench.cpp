// Speed of the game core on a board that draws nothing: whole games per
// second, and the cost of RollDice and BookCategory next to the bare work
// they wrap (drawing the faces, evaluating the rules), measured in the same run.
// The same with every decision recorded for the history, and the history's
// write of a game, which the program makes on a thread of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "game/Categories.h"
#include "game/ClockSeededDice.h"
#include "game/GameController.h"
#include "game/ScoreTable.h"
#include "game/StandaloneServices.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryWriter.h"
#include "history/RecordingGame.h"
#include "sim/HeadlessBoard.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"

namespace {

using zd::CategoryId;

// The controller with the collaborators the simulator uses; the board
// answers every question Yes.
template <typename Dice>
struct Core {
  Dice dice = makeDice();
  zd::sim::HeadlessBoard board;
  zd::InMemoryGameSettings settings;
  zd::NoHighScoreTable highScores;
  zd::FixedBackground background;
  zd::SilentScoreSound scoreSound;
  zd::GameController game{
      zd::GameCollaborators{board, board, dice, settings, highScores, background, scoreSound}};

  static Dice makeDice() {
    if constexpr (std::is_same_v<Dice, zd::sim::SeededDice>) {
      return Dice(1);
    } else {
      return Dice();
    }
  }
};

void BM_WholeGame(benchmark::State& state) {
  zd::sim::SeededDice dice(1);
  zd::sim::SimpleStrategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  for (auto _ : state) benchmark::DoNotOptimize(simulator.playGame().total);
  state.counters["games/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeGame)->Name("WholeGame");

// Reference for RollDice: what a roll of six dice needs of the dice alone.
template <typename Dice>
void BM_DrawSixFaces(benchmark::State& state) {
  Dice dice = Core<Dice>::makeDice();
  for (auto _ : state) {
    dice.Reseed();
    for (int d = 0; d < 6; ++d) benchmark::DoNotOptimize(dice.RollFace());
  }
}
BENCHMARK(BM_DrawSixFaces<zd::sim::SeededDice>)->Name("DrawSixFaces/seeded");
BENCHMARK(BM_DrawSixFaces<zd::ClockSeededDice>)->Name("DrawSixFaces/clock-seeded");

// One roll of six dice. The rolls-left count keeps falling, which no step of
// the roll depends on; a new game every so often keeps it in range.
template <typename Dice>
void rollOnAndOn(Core<Dice>& core, benchmark::State& state) {
  int sinceNewGame = 0;
  for (auto _ : state) {
    core.game.RollDice();
    if (++sinceNewGame == 20000) {
      state.PauseTiming();
      core.game.StartNewGame();
      sinceNewGame = 0;
      state.ResumeTiming();
    }
  }
}

template <typename Dice>
void BM_RollDice(benchmark::State& state) {
  Core<Dice> core;
  rollOnAndOn(core, state);
}
BENCHMARK(BM_RollDice<zd::sim::SeededDice>)->Name("RollDice/seeded");
BENCHMARK(BM_RollDice<zd::ClockSeededDice>)->Name("RollDice/clock-seeded");

// The same roll told to the recorder the program uses, which keeps it in memory.
void BM_RollDiceRecorded(benchmark::State& state) {
  Core<zd::sim::SeededDice> core;
  zd::history::RecordingGame recording([](zd::history::GameRecord&&) {});
  core.game.setRecorder(recording);
  rollOnAndOn(core, state);
}
BENCHMARK(BM_RollDiceRecorded)->Name("RollDice/recorded");

// A scratch folder for the history, removed at the end.
struct ScratchHistory {
  std::filesystem::path folder;
  ScratchHistory() {
    std::string name = (std::filesystem::temp_directory_path() / "zd-history-bench-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) folder = name;
  }
  ~ScratchHistory() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::unique_ptr<zd::history::HistoryStore> open() const {
    zd::history::OpenReport report;
    return zd::history::HistoryDatabase::open(folder.string(), zd::history::HistoryDatabase::Access::ReadWrite,
                                              report);
  }
};

// Whole games with every decision recorded and each game handed to the
// history's writer, whose thread writes them to a real file meanwhile: what
// the thread that plays pays for the history.
void BM_WholeGameRecorded(benchmark::State& state) {
  const ScratchHistory scratch;
  zd::history::HistoryWriter writer([&scratch](zd::history::OpenReport&) { return scratch.open(); },
                                    [](const std::string&) {});
  zd::history::RecordingGame recording([&writer](zd::history::GameRecord&& game) { writer.keep(std::move(game)); });
  zd::sim::SeededDice dice(1);
  zd::sim::SimpleStrategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recording);
  for (auto _ : state) benchmark::DoNotOptimize(simulator.playGame().total);
  state.counters["games/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeGameRecorded)->Name("WholeGame/recorded");

// The writer thread's part: one game committed with a full sync, in the
// folder of TMPDIR (a disk's sync takes longer than a memory file system's).
void BM_SaveGame(benchmark::State& state) {
  const ScratchHistory scratch;
  const auto store = scratch.open();
  std::vector<zd::history::GameRecord> games;
  zd::history::RecordingGame recording([&games](zd::history::GameRecord&& game) { games.push_back(std::move(game)); });
  zd::sim::SeededDice dice(1);
  zd::sim::SimpleStrategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recording);
  simulator.playGame();
  if (!store || games.empty()) {
    state.SkipWithError("no history could be opened");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(store->save(games.front()));
}
BENCHMARK(BM_SaveGame)->Name("SaveGame");

// The twenty rules evaluated on one throw, and the same points read from the
// score table, which is what the game does: counting the faces, finding the
// throw's row and reading the twenty points.
void BM_ScoreTwentyCategories(benchmark::State& state) {
  const zd::FaceCounts counts(zd::Faces{2, 5, 5, 3, 5, 1});
  for (auto _ : state) {
    for (const zd::CategoryInfo& info : zd::allCategories()) {
      benchmark::DoNotOptimize(info.rule(counts));
    }
  }
}
BENCHMARK(BM_ScoreTwentyCategories)->Name("ScoreTwentyCategories");

void BM_ScoreTwentyCategoriesFromTable(benchmark::State& state) {
  zd::Faces faces{2, 5, 5, 3, 5, 1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(faces);
    const zd::score_table::ThrowScores scores = zd::score_table::scoresOf(zd::FaceCounts(faces));
    for (const zd::CategoryInfo& info : zd::allCategories()) benchmark::DoNotOptimize(scores[info.id]);
  }
}
BENCHMARK(BM_ScoreTwentyCategoriesFromTable)->Name("ScoreTwentyCategories/table");

// A booking followed by the automatic roll it arms, through a whole game's
// twenty bookings; the game end and the next game's first roll are not timed.
void BM_BookAndAutoRoll(benchmark::State& state) {
  Core<zd::sim::SeededDice> core;
  core.game.RollDice();
  std::size_t next = 0;
  for (auto _ : state) {
    core.game.BookCategory(zd::allCategories()[next].id);
    if (core.board.takeAutoRoll()) core.game.AutoRollTick();
    if (++next == zd::allCategories().size()) {
      state.PauseTiming();
      if (core.board.takeAutoRoll()) core.game.AutoRollTick();
      core.game.RollDice();
      next = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BookAndAutoRoll)->Name("BookAndAutoRoll");

// Reference for a whole game: its essential work with nothing around it.
// About 56 throws a game, 240 faces drawn, every category scored on every
// throw through the score table, the best open one taken at each booking.
void BM_BareGameWork(benchmark::State& state) {
  zd::sim::SeededDice dice(1);
  for (auto _ : state) {
    int total = 0;
    for (int throwNumber = 0; throwNumber < 56; ++throwNumber) {
      zd::Faces faces{};
      const int rolled = throwNumber % 3 == 0 ? 6 : 3;  // held dice keep their faces
      for (int d = 0; d < rolled; ++d) faces[static_cast<std::size_t>(d)] = dice.RollFace();
      const zd::score_table::ThrowScores scores = zd::score_table::scoresOf(zd::FaceCounts(faces));
      int best = 0;
      for (const zd::CategoryInfo& info : zd::allCategories()) best = std::max(best, scores[info.id]);
      if (throwNumber % 3 == 2 || throwNumber == 55) total += best;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["games/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareGameWork)->Name("BareGameWork");

// Prints, after the table, each operation's time as a multiple of its
// reference from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\nEach operation as a multiple of the bare work it wraps:\n");
    ratio("RollDice/seeded", "DrawSixFaces/seeded");
    ratio("RollDice/clock-seeded", "DrawSixFaces/clock-seeded");
    ratio("BookAndAutoRoll", "RollDice/seeded");
    ratio("WholeGame", "BareGameWork");
    std::printf("\nRecorded for the history as a multiple of the same unrecorded:\n");
    ratio("RollDice/recorded", "RollDice/seeded");
    ratio("WholeGame/recorded", "WholeGame");
    std::printf("\nThe history's write of a game (on its own thread) as a multiple of a roll:\n");
    ratio("SaveGame", "RollDice/seeded");
    std::printf("\nThe rules as a multiple of the score table that replaces them:\n");
    ratio("ScoreTwentyCategories", "ScoreTwentyCategories/table");
  }

 private:
  void ratio(const std::string& name, const std::string& reference) const {
    const auto a = times_.find(name);
    const auto b = times_.find(reference);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::printf("  %-22s / %-26s %6.2f\n", name.c_str(), reference.c_str(), a->second / b->second);
  }

  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only on a terminal, so a saved run stays readable.
  RatioReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
