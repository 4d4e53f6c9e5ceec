// The advisor's analysis of recorded games: a game of its own hints loses
// nothing, another game's losses come with their errors, and a record that
// does not replay is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "history/AdvisorAnalyst.h"
#include "history/HistoryDatabase.h"
#include "history/RecordingGame.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "tests/history/HistoryFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

using history::AdvisorAnalyst;
using history::GameAnalysis;
using history::GameRecord;

// Plays one game with the given strategy and returns its record. The seed fixes the dice, so the
// same strategy and seed are meant to give the same game. The recorder's callback holds a
// reference to `games`, which is declared first and therefore outlives it.
GameRecord gamePlayedBy(sim::Strategy& strategy, std::uint64_t seed) {
  std::vector<GameRecord> games;
  history::RecordingGame recorder([&games](GameRecord&& game) { games.push_back(std::move(game)); });
  sim::SeededDice dice(seed);
  sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recorder);
  simulator.playGame();
  return games.front();
}

// Returning true tells the analyst to carry on, so these analyses run to the end.
const history::GameAnalyst::Progress kNoStop = [](int, int) { return true; };

TEST(Analysis, AGameOfHintsLosesNothing) {
  sim::BestStrategy hints;
  const GameRecord game = gamePlayedBy(hints, 8);
  AdvisorAnalyst analyst({64, 2, 1});
  const std::optional<GameAnalysis> analysis = analyst.analyse(game, kNoStop);
  ASSERT_TRUE(analysis);
  EXPECT_EQ(analysis->decisions.size(), history::decisionEvents(game).size());
  // Without a lower bound, an analysis with no decisions would satisfy the zero totals and the
  // loop below without testing anything.
  EXPECT_GE(analysis->decisions.size(), 20u);
  EXPECT_EQ(analysis->pointsLost, 0);
  EXPECT_EQ(analysis->error, 0);
  for (const history::DecisionAnalysis& d : analysis->decisions) {
    SCOPED_TRACE("decision at event " + std::to_string(d.event));
    // Exact zero is expected, not a small number: where the choice played is also the best one,
    // there is no difference left to estimate.
    EXPECT_EQ(d.loss, 0);
    EXPECT_EQ(d.best.book, d.chosen.book);
  }
  // Three are asked for and none returned, because decisions that lost nothing do not count as
  // costly.
  EXPECT_TRUE(analysis->costliest(3).empty());
}

TEST(Analysis, AnotherWayOfPlayingLosesPointsWithTheirErrors) {
  sim::SimpleStrategy simple;
  const GameRecord game = gamePlayedBy(simple, 9);
  AdvisorAnalyst analyst({16, 4, 1});
  int reported = -1, of = -1;
  // Keeping the highest `done` makes the check independent of the order in which progress is
  // reported. At the end it must equal the total, which is the number of decisions.
  const std::optional<GameAnalysis> analysis = analyst.analyse(game, [&](int done, int total) {
    reported = std::max(reported, done);
    of = total;
    return true;
  });
  ASSERT_TRUE(analysis);
  EXPECT_EQ(reported, of);
  EXPECT_EQ(of, static_cast<int>(analysis->decisions.size()));
  // The simple way loses about 200 points a game against the advisor.
  EXPECT_GT(analysis->pointsLost, 50);
  EXPECT_LT(analysis->pointsLost, 500);
  double sum = 0, variance = 0;
  int differing = 0;
  for (const history::DecisionAnalysis& d : analysis->decisions) {
    sum += d.loss;
    variance += d.error * d.error;
    // Counts the decisions where the strategy left the advisor's choice; more than ten must
    // differ, or the loss would rest on too few of them.
    if (!(d.best == d.chosen)) ++differing;
    EXPECT_TRUE(std::isfinite(d.loss));
    EXPECT_GE(d.error, 0);
  }
  EXPECT_GT(differing, 10);
  EXPECT_DOUBLE_EQ(analysis->pointsLost, sum);
  // The errors are combined as independent ones, by adding their squares: two decisions with
  // errors 3 and 4 give 5 for the game, not 7.
  EXPECT_DOUBLE_EQ(analysis->error, std::sqrt(variance));
  EXPECT_GT(analysis->error, 0);
  // The results are indexes into `decisions`, ordered from the largest loss down; they are not
  // event numbers.
  const std::vector<std::size_t> costliest = analysis->costliest(3);
  ASSERT_EQ(costliest.size(), 3u);
  for (const history::DecisionAnalysis& d : analysis->decisions) {
    EXPECT_LE(d.loss, analysis->decisions[costliest[0]].loss);
  }
  EXPECT_GE(analysis->decisions[costliest[1]].loss, analysis->decisions[costliest[2]].loss);

  // The same seed gives the same figures, however many threads share the work.
  const std::optional<GameAnalysis> again = AdvisorAnalyst({16, 1, 1}).analyse(game, kNoStop);
  ASSERT_TRUE(again);
  EXPECT_DOUBLE_EQ(again->pointsLost, analysis->pointsLost);
}

TEST(Analysis, StopsWhenTold) {
  sim::SimpleStrategy simple;
  const GameRecord game = gamePlayedBy(simple, 10);
  int calls = 0;
  // The callback refuses on its third call, or earlier once two decisions are done. A refusal
  // yields an empty result, and `calls` staying within 3 shows that the callback is not asked
  // again afterwards.
  EXPECT_FALSE(AdvisorAnalyst({4, 1, 1}).analyse(game, [&](int done, int) { return ++calls < 3 && done < 2; }));
  EXPECT_LE(calls, 3);
}

TEST(Analysis, ARecordThatDoesNotReplayIsRefused) {
  sim::SimpleStrategy simple;
  GameRecord game = gamePlayedBy(simple, 11);
  // A roll whose faces were changed afterwards: the next decision's dice are not what the game throws.
  for (history::GameEvent& event : game.events) {
    if (event.kind == history::GameEvent::Kind::AutomaticRoll) {
      // Modulo 6 plus 1 always gives a different face that is still valid: 3 becomes 4 and 6
      // becomes 1. The record therefore fails for not matching the game, not for holding an
      // impossible die.
      event.faces[0] = event.faces[0] % 6 + 1;
      event.held[0] = true;
      // One altered roll is enough; the rest of the record stays as it was played.
      break;
    }
  }
  EXPECT_THROW(AdvisorAnalyst({2, 1, 1}).analyse(game, kNoStop), std::runtime_error);
}

TEST(Analysis, KeptInTheHistoryWithItsPointsLost) {
  ScratchFolder folder;
  sim::SimpleStrategy simple;
  const GameRecord game = gamePlayedBy(simple, 12);
  // The result can be dereferenced directly because `kNoStop` never ends the analysis early.
  const GameAnalysis analysis = *AdvisorAnalyst({4, 2, 1}).analyse(game, kNoStop);
  history::OpenReport report;
  auto store = history::HistoryDatabase::open(folder.path().string(), history::HistoryDatabase::Access::ReadWrite,
                                              report);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->save(game));
  const std::int64_t id = store->finishedGames(false).front().id;
  EXPECT_FALSE(store->analysis(id));
  ASSERT_TRUE(store->saveAnalysis(id, analysis)) << store->lastError();
  // The store holds a single game, so the next id belongs to none, and the analysis must be
  // refused instead of being kept without a game.
  EXPECT_FALSE(store->saveAnalysis(id + 1, analysis)) << "a game that is not there";
  const std::optional<GameAnalysis> kept = store->analysis(id);
  ASSERT_TRUE(kept);
  EXPECT_DOUBLE_EQ(kept->pointsLost, analysis.pointsLost);
  EXPECT_DOUBLE_EQ(kept->error, analysis.error);
  ASSERT_EQ(kept->decisions.size(), analysis.decisions.size());
  for (std::size_t d = 0; d < kept->decisions.size(); ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(kept->decisions[d].event, analysis.decisions[d].event);
    EXPECT_TRUE(kept->decisions[d].chosen == analysis.decisions[d].chosen);
    EXPECT_TRUE(kept->decisions[d].best == analysis.decisions[d].best);
    EXPECT_DOUBLE_EQ(kept->decisions[d].loss, analysis.decisions[d].loss);
  }
  // The list of games carries the loss as well, so it can be read there without loading the
  // analysis.
  ASSERT_TRUE(store->finishedGames(false).front().pointsLost);
  EXPECT_DOUBLE_EQ(*store->finishedGames(false).front().pointsLost, analysis.pointsLost);
  // A second analysis takes the first one's place.
  ASSERT_TRUE(store->saveAnalysis(id, GameAnalysis{}));
  // The replacement has no decisions, so a count of 0 proves that the rows of the first analysis
  // were removed and not merely added to.
  EXPECT_EQ(queryFile(folder.file("history.sqlite"), "SELECT count(*) FROM decisions"), "0");
}

}  // namespace
}  // namespace zd::test
