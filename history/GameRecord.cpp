/*
 * Derives a game's points by category and its number of rolls from the recorded events.
 */
#include "history/GameRecord.h"

#include <algorithm>

#include "game/GameConstants.h"

namespace zd::history {

std::array<std::optional<int>, kCategoryCount> GameRecord::categoryPoints() const {
  std::array<std::optional<int>, kCategoryCount> points{};
  for (const GameEvent& event : events) {
    if (event.kind != GameEvent::Kind::Booking) continue;
    // A made Yatzy carries the base in its points, so 130 becomes 30 here; one booked for 0 stays
    // 0.
    const bool yatzyMade = event.category == CategoryId::Yatzy && event.points > kYatzyBase;
    points[static_cast<std::size_t>(toNumber(event.category) - 1)] =
        yatzyMade ? event.points - kYatzyBase : event.points;
  }
  return points;
}

int GameRecord::rollCount() const {
  return static_cast<int>(std::ranges::count_if(events, [](const GameEvent& e) {
    return e.kind == GameEvent::Kind::Roll || e.kind == GameEvent::Kind::AutomaticRoll;
  }));
}

}  // namespace zd::history
