/*
 * Turns a list of game totals into printable text. summarize computes the mean, its margin and the
 * extremes; histogram uses those extremes to size its bins, and report puts the summary above the
 * histogram. An empty list gives a zero summary and no histogram.
 */
#include "sim/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace zd::sim {
ScoreSummary summarize(const std::vector<int>& totals) {
  if (totals.empty()) return {};
  const auto [lowest, highest] = std::minmax_element(totals.begin(), totals.end());
  const double n = static_cast<double>(totals.size());
  // The 0.0 start makes the sum a double, so many totals cannot overflow an int.
  const double mean = std::accumulate(totals.begin(), totals.end(), 0.0) / n;
  double squares = 0;
  // For totals 200 and 300 the mean is 250 and the squares add up to 5000; dividing by n - 1 and
  // by n gives 2500, so the margin is 1.96 * 50 = 98.
  for (int total : totals) squares += (total - mean) * (total - mean);
  // Normal approximation; with one game there is no spread to measure.
  const double margin = totals.size() > 1 ? 1.96 * std::sqrt(squares / (n - 1) / n) : 0;
  return {static_cast<int>(totals.size()), mean, margin, *lowest, *highest};
}

std::string histogram(const std::vector<int>& totals, int binWidth, int barWidth) {
  if (totals.empty() || binWidth <= 0) return {};
  const ScoreSummary s = summarize(totals);
  // Bins sit at multiples of the width, not at the minimum: with width 25, a minimum of 130 starts
  // in bin 5, printed as 125-149.
  const int first = s.minimum / binWidth;
  const int last = s.maximum / binWidth;
  std::vector<int> counts(static_cast<std::size_t>(last - first + 1), 0);
  for (int total : totals) ++counts[static_cast<std::size_t>(total / binWidth - first)];
  const int fullest = *std::max_element(counts.begin(), counts.end());

  std::string out;
  for (int bin = first; bin <= last; ++bin) {
    // Integer division can reach zero: 3 games against a fullest bin of 200 at width 50 give 150 /
    // 200 = 0, which is raised to 1.
    const int count = counts[static_cast<std::size_t>(bin - first)];
    // Any bin with games gets at least one mark.
    const int bar = count == 0 ? 0 : std::max(1, count * barWidth / fullest);
    char range[48];
    std::snprintf(range, sizeof range, "%5d-%-5d |", bin * binWidth, bin * binWidth + binWidth - 1);
    out += range;
    out += std::string(static_cast<std::size_t>(bar), '#');
    out += std::string(static_cast<std::size_t>(barWidth - bar), ' ');
    out += ' ' + std::to_string(count) + '\n';
  }
  return out;
}

std::string report(const std::vector<int>& totals, int bonusGames) {
  const ScoreSummary s = summarize(totals);
  const double bonusShare = s.games > 0 ? 100.0 * bonusGames / s.games : 0;
  char head[320];
  std::snprintf(head, sizeof head,
                "Games:   %d\nMean:    %.1f\n95 %% CI: %.1f to %.1f\nMinimum: %d\nMaximum: %d\n"
                "Bonus:   %.1f %% of games\n\n",
                s.games, s.mean, s.mean - s.meanMargin, s.mean + s.meanMargin, s.minimum, s.maximum,
                bonusShare);
  return head + histogram(totals, 25, 50);
}

}  // namespace zd::sim
