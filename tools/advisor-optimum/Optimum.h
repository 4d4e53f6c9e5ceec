#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "advisor/ValueModel.h"

namespace zd::optimum {

// The game played with only some of its categories (all twenty for the
// real game) and the upper points booked before it began.
struct GameShape {
  advisor::CategoryMask categories = advisor::kAllCategories;
  int upperBefore = 0;
};

// The expected final total of optimal play from the game's first roll, and
// how often that play reaches the bonus.
struct Optimum {
  double total = 0;
  double bonusShare = 0;
};

struct SolveOptions {
  unsigned threads = 1;
  // A folder for the checkpoints, one file for the last scorecards solved
  // (by number of open categories); a run started again goes on from there.
  // Empty: no checkpoints.
  std::string checkpoints;
  // Called now and then from the solving thread: open categories of the
  // layer, scorecards of it solved and in all, seconds so far.
  std::function<void(int open, std::size_t done, std::size_t all, double seconds)> progress;
};

// Solves the game exactly by dynamic programming over (open categories,
// upper sum up to 84, banked rolls), fewest open categories first: for each
// open set and upper sum one exact search of the turn covers every bank.
Optimum solveExactly(const GameShape& shape, const SolveOptions& options);

// The same game by plain expectimax over the dice in their order, every
// keep as a choice of dice and every roll as all its sequences of faces:
// slow, for small games only, and a check of the above.
Optimum solveByBruteForce(const GameShape& shape);

}  // namespace zd::optimum
