// Whole games played by the simulator's strategy through the real controller,
// checked for what must hold in every game.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/Advisor.h"
#include "game/Categories.h"
#include "game/FaceCounts.h"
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

// What a game booked, seen between its turns: each booking's category and
// the points its dice give.
struct Bookings {
  int upperSum = 0;
  int points = 0;
  bool yatzyScored = false;
  int allSameCount = 0;  // as the game kept it before its end
};

// Plays one game turn by turn, noting each booking, then its end.
sim::GameResult playWatched(sim::Simulator& simulator, Bookings& booked) {
  std::set<CategoryId> bookedSoFar;
  while (bookedSoFar.size() < static_cast<std::size_t>(kCategoryCount)) {
    if (!simulator.playTurn()) {
      ADD_FAILURE() << "the game ended after " << bookedSoFar.size() << " bookings";
      return {};
    }
    const GameState& state = simulator.game().state();
    std::vector<CategoryId> closed;
    for (const CategoryInfo& info : allCategories()) {
      if (!state.scorecard.isAvailable(info.id) && !bookedSoFar.contains(info.id)) {
        closed.push_back(info.id);
      }
    }
    if (closed.size() != 1) {
      ADD_FAILURE() << "a turn closed " << closed.size() << " categories";
      return {};
    }
    const CategoryId category = closed.front();
    bookedSoFar.insert(category);
    const int points = categoryInfo(category).rule(FaceCounts(state.faces()));
    booked.points += points;
    if (isUpperSection(category)) booked.upperSum += points;
    if (category == CategoryId::Yatzy) booked.yatzyScored = points > 0;
  }
  booked.allSameCount = simulator.game().state().allSameCount;
  return simulator.playGame();  // its first roll ends the game
}

struct Outcomes {
  int games = 0, withBonus = 0, withYatzy = 0;
};

// Both strategies through the real controller; the simulator refuses any
// move the rules do not allow, so every game here was played legally.
void checkScoreboards(sim::Strategy& strategy, int games, Outcomes& outcomes) {
  constexpr int kBonusAt = 84, kBonus = 100, kYatzyExtra = 100;
  sim::SeededDice dice(2026);
  sim::Simulator simulator(dice, strategy);
  for (int game = 1; game <= games; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    Bookings booked;
    const sim::GameResult result = playWatched(simulator, booked);
    ASSERT_EQ(simulator.finishedGames().count(), game);

    auto lines = parseScoreboard(result.scoreboard);
    ASSERT_EQ(lines.size(), 6U) << result.scoreboard;
    const bool bonusReached = booked.upperSum >= kBonusAt;
    ++outcomes.games;
    outcomes.withBonus += bonusReached;
    outcomes.withYatzy += booked.yatzyScored;
    EXPECT_EQ(lines["Bonus:"], bonusReached ? kBonus : 0) << "upper sum " << booked.upperSum;
    EXPECT_EQ(result.bonus, bonusReached);
    EXPECT_EQ(lines["Yatzy:"], booked.yatzyScored ? kYatzyExtra : 0);
    // The Yatzy's dice count in the score, its extra 100 on its own line.
    EXPECT_EQ(lines["Score:"], booked.points - (booked.yatzyScored ? kYatzyExtra : 0));
    EXPECT_EQ(lines["All same:"], 5 * booked.allSameCount);
    EXPECT_GE(lines["Rolls:"], 0);
    EXPECT_LE(lines["Rolls:"], 40);
    EXPECT_EQ(lines["Score:"] + lines["Bonus:"] + lines["Yatzy:"] + lines["All same:"] +
                  lines["Rolls:"],
              lines["TOTAL: "]);
    EXPECT_EQ(lines["TOTAL: "], result.total);

    const GameState& s = simulator.game().state();
    EXPECT_EQ(s.scorecard.total, 0);
    EXPECT_EQ(s.scorecard.categoriesUsed, 0);
    EXPECT_EQ(s.rollsLeft, 3);
    EXPECT_EQ(s.allSameCount, 0);
  }
}

TEST(SimulatedGames, EveryScoreboardLineIsWhatTheGameDid) {
  Outcomes outcomes;
  sim::SimpleStrategy simple;
  checkScoreboards(simple, 300, outcomes);
  sim::BestStrategy best;
  checkScoreboards(best, 100, outcomes);
  // The games show both sides of each line.
  EXPECT_GT(outcomes.withBonus, 0);
  EXPECT_LT(outcomes.withBonus, outcomes.games);
  EXPECT_GT(outcomes.withYatzy, 0);
  EXPECT_LT(outcomes.withYatzy, outcomes.games);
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

// The advisor's play-out keeps the rules itself; on the same dice it must
// play every game as the real game does with the advisor's moves, from the
// first roll and from a turn start later in the game.
TEST(AdvisorPlayOut, ScoresWhatTheRealGameScoresOnTheSameDice) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    sim::SeededDice gameDice(seed);
    sim::BestStrategy strategy;
    sim::Simulator simulator(gameDice, strategy);
    const int played = simulator.playGame().total;

    sim::SeededDice dice(seed);
    advisor::Advisor advisor;
    EXPECT_EQ(advisor.playOut(advisor::Position::of(GameState{}), dice), played);
  }
  // After a few turns of a game, before the next turn's first roll (faces
  // 0): the rest played out on the dice the game goes on with.
  sim::SeededDice gameDice(3);
  sim::BestStrategy strategy;
  sim::Simulator simulator(gameDice, strategy);
  for (int turn = 0; turn < 5; ++turn) ASSERT_TRUE(simulator.playTurn());
  advisor::Position position = advisor::Position::of(simulator.game().state());
  position.faces = {};
  sim::SeededDice restDice = gameDice;
  advisor::Advisor advisor;
  const int playedOut = advisor.playOut(position, restDice);
  while (simulator.playTurn()) {
  }
  EXPECT_EQ(playedOut, simulator.finishedGames().lastTotal());
}

// With no roll left and one category open the end is known: the booking,
// the bonus it reaches, and no roll left to count.
TEST(AdvisorPlayOut, AddsTheLastBookingAndTheBonus) {
  advisor::Position position;
  position.faces = {6, 6, 6, 6, 1, 2};
  position.categoriesOpened = true;
  position.open = advisor::bitOf(CategoryId::Sixes);
  position.upperSum = 60;
  position.total = 200;
  sim::SeededDice dice(1);
  EXPECT_EQ(advisor::Advisor().playOut(position, dice), 200 + 24 + 100);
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
