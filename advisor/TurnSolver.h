#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "advisor/DiceSpace.h"
#include "advisor/ValueModel.h"

namespace zd::advisor {

// The search looks this many rolls ahead within a turn; rolls beyond stay
// banked (the chance that a turn gains from more is negligible). It covers
// every bank the value table tells apart, with the next turn's first roll.
inline constexpr int kRollsSearched = 24;
static_assert(kRollsSearched >= kBankedRollsValued + 2);

struct TurnChoice {
  bool book = false;
  CategoryId category = CategoryId::Ones;  // when book
  int keep = 0;                            // keep index when not book
  double value = 0;                        // expected points from here to the game end
};

// Exact expectimax over the rest of one turn: every keep of every throw for
// up to kRollsSearched rolls, each booking valued by the points it scores,
// the bonus it reaches and the value model of the scorecard and the banked
// rolls it leaves. Solve once per turn, then ask for any throw.
class TurnSolver {
 public:
  explicit TurnSolver(const ValueModel& model);

  // Solves the turn for this scorecard with up to `rollsLeft` rolls; a
  // repeat for the same scorecard keeps the solution and only adds rolls.
  void solve(CategoryMask open, int upperSum, int rollsLeft);
  // The best action for the throw with `rollsLeft` rolls still allowed.
  TurnChoice choose(int throwIndex, int rollsLeft) const;
  // Expected points from the start of the turn (before its first roll),
  // with `rollsLeft` after that roll; the turn must be solved for them.
  double turnValue(int rollsLeft) const;

 private:
  double keepValue(int rolls, int keep) const {
    return keepValue_[static_cast<std::size_t>((rolls - 1) * DiceSpace::kKeeps + keep)];
  }
  double throwValue(int rolls, int t) const {
    return throwValue_[static_cast<std::size_t>(rolls * DiceSpace::kThrows + t)];
  }

  struct BookingChoice {
    CategoryId category;
    double value;
  };

  void solveBookings(CategoryMask open, int upperSum);
  // The best booking of the throw with `rolls` rolls left.
  BookingChoice bestBooking(int throwIndex, int rolls) const;
  void addRoll();
  // What the banked rolls beyond those searched add.
  double beyondSearch(int rollsLeft, int rolls) const;

  const ValueModel& model_;
  const DiceSpace& space_;
  bool solved_ = false;
  int rollsSolved_ = 0;
  CategoryMask open_ = 0;
  int upperSum_ = 0;
  std::vector<CategoryId> booked_;        // the open categories
  // [rolls left][open category][dice of its face, 0 outside the upper
  // section]: the value of what the booking leaves behind.
  std::vector<double> afterByRolls_;
  std::vector<double> throwPoints_;       // [throw][open category]
  std::vector<std::uint16_t> throwSlot_;  // [throw][open category]: its place in a row of afterByRolls_
  std::vector<double> bestWithin_;        // scratch: the best keep within each keep
  std::vector<double> keepValue_;         // [rolls 1..N][keep]
  std::vector<double> throwValue_;        // [rolls 0..N][throw]
};

}  // namespace zd::advisor
