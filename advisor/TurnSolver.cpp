#include "advisor/TurnSolver.h"

#include <algorithm>
#include <limits>

#include "advisor/SearchSteps.h"
#include "game/GameConstants.h"

namespace zd::advisor {

TurnSolver::TurnSolver(const ValueModel& model)
    : model_(model),
      space_(DiceSpace::instance()),
      bestWithin_(DiceSpace::kKeeps),
      keepValue_(static_cast<std::size_t>(kRollsSearched * DiceSpace::kKeeps)),
      throwValue_(static_cast<std::size_t>((kRollsSearched + 1) * DiceSpace::kThrows)) {}

void TurnSolver::solve(CategoryMask open, int upperSum, int rollsLeft) {
  upperSum = std::min(upperSum, kBonusThreshold);
  rollsLeft = std::clamp(rollsLeft, 0, kRollsSearched);
  if (!solved_ || open != open_ || upperSum != upperSum_) solveBookings(open, upperSum);
  while (rollsSolved_ < rollsLeft) addRoll();
}

void TurnSolver::solveBookings(CategoryMask open, int upperSum) {
  solved_ = true;
  open_ = open;
  upperSum_ = upperSum;
  rollsSolved_ = 0;

  // What each open category leaves behind with every number of rolls left:
  // the scorecard without it, with the banked rolls valued for that
  // scorecard (booking Yatzy leaves one where rolls are worth far less), and
  // for an upper category the bonus, by the number of dice of its face.
  bookings_.clear();
  forEachBooking(open, upperSum, [&](CategoryId id, int n, int reached, double bonus) {
    if (n == 0) bookings_.push_back({id, {}});
    const CategoryMask rest = open & ~bitOf(id);
    auto& after = bookings_.back().after[static_cast<std::size_t>(n)];
    model_.valueByBank(rest, reached, after);
    for (double& value : after) value += bonus;
  });
  for (int t = 0; t < DiceSpace::kThrows; ++t) throwValue_[static_cast<std::size_t>(t)] = bestBooking(t, 0).value;
}

TurnSolver::BookingChoice TurnSolver::bestBooking(int t, int rolls) const {
  const Counts& counts = space_.throwCounts(t);
  BookingChoice best{bookings_.front().id, std::numeric_limits<double>::lowest()};
  for (const Booking& booking : bookings_) {
    const int c = toNumber(booking.id);
    const std::size_t dice = isUpperSection(booking.id) ? static_cast<std::size_t>(counts[static_cast<std::size_t>(c - 1)]) : 0;
    const double value = space_.points(t, booking.id) + booking.after[dice][static_cast<std::size_t>(rolls)];
    if (value > best.value) best = {booking.id, value};
  }
  return best;
}

void TurnSolver::addRoll() {
  const int rolls = ++rollsSolved_;
  searchRollLevel(
      space_, &throwValue_[static_cast<std::size_t>((rolls - 1) * DiceSpace::kThrows)],
      [&](int t) { return bestBooking(t, rolls).value; },
      &keepValue_[static_cast<std::size_t>((rolls - 1) * DiceSpace::kKeeps)], bestWithin_.data(),
      &throwValue_[static_cast<std::size_t>(rolls * DiceSpace::kThrows)]);
}

TurnChoice TurnSolver::choose(int throwIndex, int rollsLeft) const {
  const int rolls = std::clamp(rollsLeft, 0, rollsSolved_);
  const BookingChoice booking = bestBooking(throwIndex, rolls);
  TurnChoice choice{true, booking.category, 0, booking.value};
  if (rolls > 0) {
    for (std::int16_t k : space_.keepsOf(throwIndex)) {
      if (keepValue(rolls, k) > choice.value) choice = {false, CategoryId::Ones, k, keepValue(rolls, k)};
    }
  }
  choice.value += beyondSearch(rollsLeft, rolls);
  return choice;
}

double TurnSolver::turnValue(int rollsLeft) const {
  const int rolls = std::clamp(rollsLeft, 0, rollsSolved_);
  return turnStart(space_, &throwValue_[static_cast<std::size_t>(rolls * DiceSpace::kThrows)]) +
         beyondSearch(rollsLeft, rolls);
}

double TurnSolver::beyondSearch(int rollsLeft, int rolls) const {
  // Only rolls beyond those searched are left out, and every roll beyond the
  // valued bank is worth one point whichever category is booked.
  return std::max(rollsLeft - rolls, 0);
}

}  // namespace zd::advisor
