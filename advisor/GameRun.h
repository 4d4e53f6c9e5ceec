#pragma once

#include <functional>

#include "advisor/TurnSolver.h"
#include "game/GameServices.h"

namespace zd::advisor {

// A game at any point under its rules: three rolls a turn plus those banked,
// the first roll of every turn forced, five points for each roll that
// leaves six equal faces, the bonus at 84, and the rolls left counted at the
// end.
struct GameRun {
  CategoryMask open = kAllCategories;
  int upperSum = 0;
  int total = 0;      // with the bonus and the awards so far
  int rollsLeft = 3;  // at a turn start, the turn's own three included
  int throwIndex = -1;  // the dice on the table, -1 at a turn start
};

// What a booking was made on: the scorecard and the banked rolls as the
// turn found them.
using BookingSeen =
    std::function<void(CategoryMask open, int upperSum, int banked, CategoryId booked, int points)>;

// Plays `run` on to the end of the game, every move the solver's, each die
// from `dice`, and returns the final total (the rolls left added). A move
// the rules do not allow throws std::logic_error.
int playToTheEnd(TurnSolver& solver, GameRun run, DiceRandom& dice, const BookingSeen& seen = {});

}  // namespace zd::advisor
