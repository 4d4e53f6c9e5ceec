#include "advisor/TurnSolver.h"

#include <algorithm>
#include <bit>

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
  // All sums from the threshold on have the same future, so they share one solution.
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
  // The open categories in order, as forEachBooking goes through them.
  booked_.clear();
  for (CategoryMask rest = open; rest != 0; rest &= rest - 1) booked_.push_back(categoryFromNumber(std::countr_zero(rest) + 1));
  const std::size_t slots = booked_.size() * 7;
  afterByRolls_.assign((kRollsSearched + 1) * slots, 0.0);
  std::array<double, kRollsSearched + 1> after{};
  std::size_t k = 0;
  forEachBooking(open, upperSum, [&](CategoryId id, int n, int reached, double bonus) {
    if (id != booked_[k]) ++k;
    model_.valueByBank(open & ~bitOf(id), reached, after);
    for (std::size_t r = 0; r < after.size(); ++r) afterByRolls_[r * slots + k * 7 + static_cast<std::size_t>(n)] = after[r] + bonus;
  });
  // Each throw's points in each open category, and where its value after
  // the booking lies in a roll level's row.
  throwPoints_.resize(DiceSpace::kThrows * booked_.size());
  throwSlot_.resize(DiceSpace::kThrows * booked_.size());
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    const Counts& counts = space_.throwCounts(t);
    for (std::size_t b = 0; b < booked_.size(); ++b) {
      const CategoryId id = booked_[b];
      const int dice = isUpperSection(id) ? counts[static_cast<std::size_t>(toNumber(id) - 1)] : 0;
      throwPoints_[static_cast<std::size_t>(t) * booked_.size() + b] = space_.points(t, id);
      throwSlot_[static_cast<std::size_t>(t) * booked_.size() + b] = static_cast<std::uint16_t>(b * 7 + static_cast<std::size_t>(dice));
    }
  }
  for (int t = 0; t < DiceSpace::kThrows; ++t) throwValue_[static_cast<std::size_t>(t)] = bestBooking(t, 0).value;
}

TurnSolver::BookingChoice TurnSolver::bestBooking(int t, int rolls) const {
  const std::size_t count = booked_.size();
  const double* row = &afterByRolls_[static_cast<std::size_t>(rolls) * count * 7];
  const double* points = &throwPoints_[static_cast<std::size_t>(t) * count];
  const std::uint16_t* slot = &throwSlot_[static_cast<std::size_t>(t) * count];
  std::size_t best = 0;
  double bestValue = points[0] + row[slot[0]];
  for (std::size_t b = 1; b < count; ++b) {
    const double value = points[b] + row[slot[b]];
    if (value > bestValue) {
      best = b;
      bestValue = value;
    }
  }
  return {booked_[best], bestValue};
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
