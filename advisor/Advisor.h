#pragma once

#include <array>
#include <string>

#include "advisor/TurnSolver.h"
#include "advisor/ValueModel.h"
#include "game/GameServices.h"
#include "game/GameState.h"

namespace zd::advisor {

// What the advisor needs of a game in progress, taken from its state on the
// thread that owns it.
struct Position {
  Faces faces{};                // 0 before the first roll after program start
  std::array<bool, 6> held{};   // by die 1..6
  int rollsLeft = 0;
  bool categoriesOpened = false;  // the game's first roll has been made
  CategoryMask open = 0;
  int upperSum = 0;
  int total = 0;

  static Position of(const GameState& state);
};

struct Advice {
  enum class Action {
    Roll,     // hold the dice marked in `hold`, then roll
    Book,     // book `category` now, for `points`
    Nothing,  // no category open and no roll left
  };
  Action action = Action::Nothing;
  std::array<bool, 6> hold{};     // by die 1..6
  std::array<bool, 6> release{};  // the dice held now that the roll lets go
  CategoryId category = CategoryId::Ones;
  int points = 0;
  int rollsKept = 0;  // the rolls left that a booking keeps for later turns
  double expectedTotal = 0;  // the final total the advisor expects from here
};

// The best move for a game in progress, by the game's own rules. Every advice
// is legal: it holds at most five dice and rolls only with a roll left, and
// it books only an open category. Not for use from two threads at once: the
// turn it solved last is kept for the next question.
class Advisor {
 public:
  Advisor();
  explicit Advisor(const ValueTable& table);
  Advisor(const Advisor&) = delete;
  Advisor& operator=(const Advisor&) = delete;

  // The best move from this position.
  Advice advise(const Position& position);
  Advice advise(const GameState& state) { return advise(Position::of(state)); }
  // Plays the game on from this position to its end, every move the
  // advisor's, each die from `dice`, and returns the final total, the rolls
  // left at the end included. The position is one after a roll, with the
  // dice on the table; with faces 0 (before the game's first roll, or a
  // turn start) the play begins with the turn's first roll.
  int playOut(const Position& position, DiceRandom& dice);
  // The mean total of the advisor's games against itself when the build
  // made its table, and how many games that mean is of.
  double selfPlayMean() const;
  int selfPlayGames() const;

 private:
  ValueModel model_;
  TurnSolver solver_;
};

// The advice for these faces in words, short enough for the message line:
// "Hold 4, 4, 4 and roll", "Release 2; hold 4, 4, 4", "Release all and
// roll", "Roll all dice", "Book House 3+3: 21 p", and for a zero booking
// why: "Fu. straight: 0 p, save rolls" (the rolls it keeps are worth more
// than any points now) or "Ones: 0 p, cheapest" (no roll left, and no
// other booking costs less).
std::string describe(const Advice& advice, const Faces& faces);

}  // namespace zd::advisor
