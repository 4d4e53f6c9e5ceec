/*
 * Computes figures from game records already in memory: a summary, a moving mean, a histogram and
 * category means. The functions share no state and read the games in the order given, so the
 * summary's latest games must stand at the end.
 */
#include "history/Statistics.h"

#include <algorithm>

namespace zd::history {

Summary summarize(const std::vector<GameRecord>& games, std::size_t last) {
  Summary summary;
  const std::size_t count = std::min(last, games.size());
  if (count == 0) return summary;
  const auto first = games.end() - static_cast<std::ptrdiff_t>(count);
  std::vector<int> totals;
  double sum = 0, bonus = 0, yatzy = 0, rolls = 0, lost = 0;
  int analysed = 0;
  for (auto game = first; game != games.end(); ++game) {
    const ScoreboardFigures& f = game->figures;
    totals.push_back(f.total);
    sum += f.total;
    bonus += f.bonus > 0 ? 1 : 0;
    yatzy += f.yatzy > 0 ? 1 : 0;
    rolls += f.rolls;
    // Games without an analysis are left out of both the sum and its divisor, so they do not pull
    // the mean down.
    if (game->pointsLost) {
      lost += *game->pointsLost;
      ++analysed;
    }
  }
  std::ranges::sort(totals);
  const double n = static_cast<double>(count);
  summary.games = static_cast<int>(count);
  summary.mean = sum / n;
  // The totals must be sorted by now. With 180, 200, 220 and 260 the middle pair gives 210;
  // dividing by 2.0 keeps a half point.
  summary.median = count % 2 == 1 ? totals[count / 2] : (totals[count / 2 - 1] + totals[count / 2]) / 2.0;
  summary.best = totals.back();
  summary.worst = totals.front();
  summary.bonusRate = bonus / n;
  summary.yatzyRate = yatzy / n;
  summary.meanRollsSaved = rolls / n;
  if (analysed > 0) summary.meanPointsLost = lost / analysed;
  return summary;
}

std::vector<double> movingMean(const std::vector<GameRecord>& games, std::size_t window) {
  std::vector<double> means;
  double sum = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    sum += games[i].figures.total;
    // The sum slides: with a window of 3, adding game 3 drops game 0. Until then the divisor is
    // the number of games so far.
    if (i >= window) sum -= games[i - window].figures.total;
    means.push_back(sum / static_cast<double>(std::min(i + 1, window)));
  }
  return means;
}

std::vector<HistogramBin> histogram(const std::vector<GameRecord>& games, int width) {
  std::vector<HistogramBin> bins;
  if (games.empty() || width <= 0) return bins;
  // Rounds down below zero too: with width 10, a total of -1 falls in bin -1, which starts at -10,
  // and not in bin 0.
  const auto binOf = [width](int total) { return total >= 0 ? total / width : -((-total + width - 1) / width); };
  const auto [low, high] = std::ranges::minmax(games, {}, [](const GameRecord& g) { return g.figures.total; });
  const int lowBin = binOf(low.figures.total);
  // Bins between the lowest and highest are made even when no game falls in them, so a bin's
  // position is its number less lowBin.
  for (int bin = lowBin; bin <= binOf(high.figures.total); ++bin) bins.push_back({bin * width, 0});
  for (const GameRecord& game : games) ++bins[static_cast<std::size_t>(binOf(game.figures.total) - lowBin)].count;
  return bins;
}

std::array<double, kCategoryCount> categoryMeans(const std::vector<GameRecord>& games) {
  std::array<double, kCategoryCount> means{};
  if (games.empty()) return means;
  for (const GameRecord& game : games) {
    for (const GameEvent& event : game.events) {
      if (event.kind == GameEvent::Kind::Booking) means[static_cast<std::size_t>(toNumber(event.category) - 1)] += event.points;
    }
  }
  // Divides by all games, including those without a booking in the category or without events.
  for (double& mean : means) mean /= static_cast<double>(games.size());
  return means;
}

}  // namespace zd::history
