#pragma once

#include <string>
#include <vector>

namespace zd::sim {

struct ScoreSummary {
  int games = 0;
  double mean = 0;
  // Half the width of the 95 % confidence interval of the mean.
  double meanMargin = 0;
  int minimum = 0;
  int maximum = 0;
};

ScoreSummary summarize(const std::vector<int>& totals);

// One line per bin of `binWidth` points from the lowest to the highest
// total (totals are never negative): the bin's range, a bar scaled so the fullest bin is `barWidth`
// characters long, and the count.
std::string histogram(const std::vector<int>& totals, int binWidth, int barWidth);

// Mean with its 95 % confidence interval, minimum, maximum, the share of
// games with the bonus and the histogram, as the simulator prints them.
std::string report(const std::vector<int>& totals, int bonusGames);

}  // namespace zd::sim
