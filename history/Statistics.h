#pragma once

#include <array>
#include <optional>
#include <vector>

#include "history/GameRecord.h"

namespace zd::history {

// The figures of a run of finished games.
struct Summary {
  int games = 0;
  double mean = 0;
  double median = 0;
  int best = 0;
  int worst = 0;
  double bonusRate = 0;     // share of games with the bonus, 0..1
  double yatzyRate = 0;     // share of games with Yatzy booked, 0..1
  double meanRollsSaved = 0;  // rolls left at the end, as the scoreboard counts them
  std::optional<double> meanPointsLost;  // over the games analysed, when any is
};

// The summary of the last `last` games (all of them when there are fewer).
Summary summarize(const std::vector<GameRecord>& games, std::size_t last);

// The mean of each total with up to `window` - 1 totals before it.
std::vector<double> movingMean(const std::vector<GameRecord>& games, std::size_t window);

struct HistogramBin {
  int from = 0;  // totals from..from + width - 1
  int count = 0;
};
// The totals in bins of `width` points, from the lowest bin that holds one to the highest.
std::vector<HistogramBin> histogram(const std::vector<GameRecord>& games, int width);

// The mean points each category brought a game, as booked (Yatzy with its
// 100); nothing without games.
std::array<double, kCategoryCount> categoryMeans(const std::vector<GameRecord>& games);

}  // namespace zd::history
