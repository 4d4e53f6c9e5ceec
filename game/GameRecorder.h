#pragma once

#include <array>

#include "game/CategoryId.h"
#include "game/FaceCounts.h"

namespace zd {

// The lines of the scoreboard a finished game shows; the score line is what
// is left of the total after the others.
struct ScoreboardFigures {
  int total = 0;
  int bonus = 0;
  int yatzy = 0;
  int allSame = 0;
  int rolls = 0;

  int score() const { return total - bonus - yatzy - allSame - rolls; }
};

// What the controller tells about every decision of a game, in the order the
// game makes them, so that a game can be kept and played again exactly. Each
// call comes on the thread that plays and must return at once: whoever keeps
// the games does the slow part elsewhere.
class GameRecorder {
 public:
  virtual ~GameRecorder() = default;
  // A new game's board is set; nothing of it has been rolled yet.
  virtual void GameStarted() = 0;
  // The dice after a roll, with the dice that were held when it was made;
  // `automatic` for the roll the game makes by itself after a booking.
  virtual void Rolled(const Faces& faces, const std::array<bool, 6>& held, bool automatic) = 0;
  // A category booked for `points` (0 included) from these faces.
  virtual void Booked(CategoryId category, int points, const Faces& faces) = 0;
  // The player answered No when asked to book a category for no points.
  virtual void ZeroDeclined(CategoryId category) = 0;
  // The game ended with the scoreboard; its last roll has been told.
  virtual void GameFinished(const ScoreboardFigures& figures) = 0;
  // The player started a new game before this one ended.
  virtual void GameAbandoned() = 0;
};

}  // namespace zd
