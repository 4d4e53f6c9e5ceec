// Whole games played by the simulator's strategy through the real controller,
// checked for what must hold in every game.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Categories.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "sim/Statistics.h"

namespace zd {
namespace {

std::map<std::string, int> parseScoreboard(const std::string& text) {
  std::map<std::string, int> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << "line without a tab: " << line;
      continue;
    }
    lines[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
  }
  return lines;
}

// Both strategies through the real controller; the simulator refuses any
// move the rules do not allow, so every game here was played legally.
void checkScoreboards(sim::Strategy& strategy, int games) {
  int sumOfMaxima = 0;
  for (const CategoryInfo& info : allCategories()) sumOfMaxima += info.maximum;

  sim::SeededDice dice(2026);
  sim::Simulator simulator(dice, strategy);
  for (int game = 1; game <= games; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const sim::GameResult result = simulator.playGame();
    ASSERT_EQ(simulator.finishedGames().count(), game);

    auto lines = parseScoreboard(result.scoreboard);
    ASSERT_EQ(lines.size(), 6U) << result.scoreboard;
    const int score = lines["Score:"], bonus = lines["Bonus:"], yatzy = lines["Yatzy:"],
              allSame = lines["All same:"], rolls = lines["Rolls:"];
    EXPECT_EQ(score + bonus + yatzy + allSame + rolls, lines["TOTAL: "]);
    EXPECT_EQ(lines["TOTAL: "], result.total);
    EXPECT_TRUE(bonus == 0 || bonus == 100);
    EXPECT_EQ(result.bonus, bonus == 100);
    EXPECT_TRUE(yatzy == 0 || yatzy == 100);
    EXPECT_EQ(allSame % 5, 0);
    EXPECT_GE(rolls, 0);
    EXPECT_LE(rolls, 40);
    EXPECT_GE(score, 0);
    EXPECT_LE(score + yatzy, sumOfMaxima);

    const GameState& s = simulator.game().state();
    EXPECT_EQ(s.scorecard.total, 0);
    EXPECT_EQ(s.scorecard.categoriesUsed, 0);
    EXPECT_EQ(s.rollsLeft, 3);
    EXPECT_EQ(s.allSameCount, 0);
  }
}

TEST(SimulatedGames, EveryScoreboardAddsUpToTheRecordedTotal) {
  sim::SimpleStrategy simple;
  checkScoreboards(simple, 300);
  sim::BestStrategy best;
  checkScoreboards(best, 100);
}

TEST(SimulatedGames, TheSameSeedPlaysTheSameGames) {
  const auto totals = [](std::uint64_t seed) {
    sim::SeededDice dice(seed);
    sim::SimpleStrategy strategy;
    sim::Simulator simulator(dice, strategy);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(simulator.playGame().total);
    return out;
  };
  EXPECT_EQ(totals(5), totals(5));
  EXPECT_NE(totals(5), totals(6));
}

TEST(SimulatorStatistics, SummaryAndHistogram) {
  const std::vector<int> totals = {215, 205, 280, 210, 220};
  const sim::ScoreSummary s = sim::summarize(totals);
  EXPECT_EQ(s.games, 5);
  EXPECT_DOUBLE_EQ(s.mean, 226.0);
  EXPECT_EQ(s.minimum, 205);
  EXPECT_EQ(s.maximum, 280);
  // Sample deviation sqrt(3770 / 4) over sqrt(5), times 1.96.
  EXPECT_NEAR(s.meanMargin, 1.96 * std::sqrt(942.5 / 5), 1e-9);
  const std::string report = sim::report(totals, 2);
  EXPECT_NE(report.find("Mean:    226.0\n95 % CI: 199.1 to 252.9\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Bonus:   40.0 % of games\n"), std::string::npos) << report;
  EXPECT_EQ(sim::histogram(totals, 25, 4),
            "  200-224   |#### 4\n"
            "  225-249   |     0\n"
            "  250-274   |     0\n"
            "  275-299   |#    1\n");
}

}  // namespace
}  // namespace zd
