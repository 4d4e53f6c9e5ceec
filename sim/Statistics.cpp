#include "sim/Statistics.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace zd::sim {
ScoreSummary summarize(const std::vector<int>& totals) {
  if (totals.empty()) return {};
  const auto [lowest, highest] = std::minmax_element(totals.begin(), totals.end());
  const double sum = std::accumulate(totals.begin(), totals.end(), 0.0);
  return {static_cast<int>(totals.size()), sum / static_cast<double>(totals.size()), *lowest,
          *highest};
}

std::string histogram(const std::vector<int>& totals, int binWidth, int barWidth) {
  if (totals.empty() || binWidth <= 0) return {};
  const ScoreSummary s = summarize(totals);
  const int first = s.minimum / binWidth;
  const int last = s.maximum / binWidth;
  std::vector<int> counts(static_cast<std::size_t>(last - first + 1), 0);
  for (int total : totals) ++counts[static_cast<std::size_t>(total / binWidth - first)];
  const int fullest = *std::max_element(counts.begin(), counts.end());

  std::string out;
  for (int bin = first; bin <= last; ++bin) {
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

std::string report(const std::vector<int>& totals) {
  const ScoreSummary s = summarize(totals);
  char head[160];
  std::snprintf(head, sizeof head, "Games:   %d\nMean:    %.1f\nMinimum: %d\nMaximum: %d\n\n", s.games,
                s.mean, s.minimum, s.maximum);
  return head + histogram(totals, 25, 50);
}

}  // namespace zd::sim
