/*
 * Checks the figures computed over a list of finished games: a summary of the last ones, a
 * histogram of the totals and a moving mean. The helper gamesOf turns bare totals into records,
 * and the results are compared with numbers worked out by hand. No dice or database take part.
 */
#include <gtest/gtest.h>

#include "history/Statistics.h"

namespace zd::test {
namespace {

using history::GameRecord;

// The bonus follows from the total, so a case can expect a bonus rate: of 100, 400, 200 and 300,
// two reach 300, which gives 0.5.
std::vector<GameRecord> gamesOf(const std::vector<int>& totals) {
  std::vector<GameRecord> games;
  for (int total : totals) {
    GameRecord game;
    game.figures.total = total;
    game.figures.bonus = total >= 300 ? 100 : 0;
    games.push_back(game);
  }
  return games;
}

TEST(Statistics, SummariesOfTheLastGames) {
  struct Case {
    const char* name;
    std::vector<int> totals;
    std::size_t last;
    int games;
    double mean, median;
    int best, worst;
    double bonusRate;
  };
  const Case cases[] = {
      {"an odd count", {100, 300, 200}, 10, 3, 200, 200, 300, 100, 1.0 / 3},
      {"an even count", {100, 400, 200, 300}, 10, 4, 250, 250, 400, 100, 0.5},
      {"the last two of four", {100, 400, 200, 300}, 2, 2, 250, 250, 300, 200, 0.5},
      {"one game", {-5}, 100, 1, -5, -5, -5, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const history::Summary s = history::summarize(gamesOf(c.totals), c.last);
    EXPECT_EQ(s.games, c.games);
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_EQ(s.best, c.best);
    EXPECT_EQ(s.worst, c.worst);
    EXPECT_DOUBLE_EQ(s.bonusRate, c.bonusRate);
  }
  EXPECT_EQ(history::summarize({}, 10).games, 0);
}

TEST(Statistics, HistogramBinsCoverEveryTotalOnce) {
  // Bins start at multiples of the width, rounded down: -30 belongs to the bin from -50, not to
  // the one from 0. The empty bin from 100 is still listed.
  const std::vector<history::HistogramBin> bins = history::histogram(gamesOf({-30, 0, 49, 50, 199}), 50);
  ASSERT_EQ(bins.size(), 5u);
  const int from[] = {-50, 0, 50, 100, 150};
  const int count[] = {1, 2, 1, 0, 1};
  for (std::size_t b = 0; b < bins.size(); ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(bins[b].from, from[b]);
    EXPECT_EQ(bins[b].count, count[b]);
  }
}

TEST(Statistics, MovingMeanTakesUpToTheWindow) {
  // The first mean has only one game to use, 10; the second is (10 + 20) / 2 = 15.
  const std::vector<double> means = history::movingMean(gamesOf({10, 20, 30, 40}), 2);
  EXPECT_EQ(means, (std::vector<double>{10, 15, 25, 35}));
}

}  // namespace
}  // namespace zd::test
