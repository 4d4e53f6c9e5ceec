#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/CategoryId.h"
#include "game/FaceCounts.h"
#include "game/GameRecorder.h"

namespace zd::history {

// One decision of a game, as the controller told it.
struct GameEvent {
  enum class Kind {
    Roll,          // the player rolled, holding `held`
    AutomaticRoll, // the game rolled by itself after a booking
    Booking,       // `category` booked for `points`
    ZeroDeclined,  // the player would not book `category` for no points
  };
  Kind kind = Kind::Roll;
  Faces faces{};               // after the roll; at the booking
  std::array<bool, 6> held{};  // before the roll, by die 1..6
  CategoryId category = CategoryId::Ones;
  int points = 0;  // what the booking added to the total (Yatzy: 100 + the dice)

  bool operator==(const GameEvent&) const = default;
};

// A game as the history keeps it.
struct GameRecord {
  enum class Outcome { Finished, Abandoned };
  std::int64_t id = 0;       // the history's number for it; 0 until stored
  std::int64_t started = 0;  // seconds since 1970 (UTC): its first roll
  std::int64_t ended = 0;    // its scoreboard, or the new game that cut it short
  Outcome outcome = Outcome::Finished;
  ScoreboardFigures figures{};  // all 0 for an abandoned game
  std::vector<GameEvent> events;
  std::optional<double> pointsLost;  // once analysed

  // The points of each category in board order as the board shows them
  // (Yatzy without its 100); nothing for a category not booked.
  std::array<std::optional<int>, kCategoryCount> categoryPoints() const;
  int rollCount() const;  // rolls made, the automatic ones included
};

}  // namespace zd::history
