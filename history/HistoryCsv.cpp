/*
 * Writes the given games as CSV text, a header and then one row each in the order received,
 * without filtering by outcome.
 */
#include "history/HistoryCsv.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

namespace zd::history {
namespace {

std::string localTime(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 40> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
  // %z yields an offset such as +0200; inserting two characters before the end makes it +02:00.
  std::string iso = text.data();
  // ISO 8601's extended form writes the offset as +hh:mm.
  if (iso.size() >= 5) iso.insert(iso.size() - 2, 1, ':');
  return iso;
}

std::string pointsLostText(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", value);
  return text.data();
}

}  // namespace

void writeCsv(std::ostream& out, const std::vector<GameRecord>& games) {
  out << "ended,total,score,bonus,yatzy,all_same,rolls";
  for (int c = 1; c <= kCategoryCount; ++c) out << ",c" << c;
  out << ",points_lost\r\n";
  // Every field is a number or a time: none needs quoting.
  for (const GameRecord& game : games) {
    const ScoreboardFigures& f = game.figures;
    out << localTime(game.ended) << ',' << f.total << ',' << f.score() << ',' << f.bonus << ','
        << f.yatzy << ',' << f.allSame << ',' << f.rolls;
    for (const std::optional<int>& points : game.categoryPoints()) {
      out << ',';
      // A category not booked leaves its field empty but keeps the comma, so later columns stay
      // under their headings and differ from a booked 0.
      if (points) out << *points;
    }
    out << ',';
    // Empty means not analysed, unlike 0.0.
    if (game.pointsLost) out << pointsLostText(*game.pointsLost);
    out << "\r\n";
  }
}

}  // namespace zd::history
