/*
 * Values each throw and keep of one turn by working backwards from the booking. solveBookings()
 * values booking at once for every throw; each addRoll() then adds a layer with one more roll,
 * computed from the layer before. choose() and turnValue() only read these layers, so solve() must
 * run first for the same scorecard and enough rolls. The layers stay until the scorecard changes.
 */
#include "advisor/TurnSolver.h"

#include <algorithm>

#include "game/GameConstants.h"

namespace zd::advisor {

// A keep needs at least one roll, so keepValue_ has no layer for 0 rolls and throwValue_ has one
// layer more. The model is held by reference and must outlive the solver.
TurnSolver::TurnSolver(const ValueModel& model)
    : model_(model),
      space_(DiceSpace::instance()),
      bookValue_(DiceSpace::kThrows),
      bookCategory_(DiceSpace::kThrows),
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

  // What each open category leaves behind: for an upper category it depends
  // on how many dice of its face are booked.
  std::array<std::array<double, 7>, kCategoryCount> after{};
  for (int c = 1; c <= kCategoryCount; ++c) {
    const CategoryId id = categoryFromNumber(c);
    if ((open & bitOf(id)) == 0) continue;
    auto& row = after[static_cast<std::size_t>(c - 1)];
    if (!isUpperSection(id)) {
      row.fill(model_.future(open & ~bitOf(id), upperSum));
      continue;
    }
    for (int n = 0; n <= 6; ++n) {
      const int reached = std::min(upperSum + n * c, kBonusThreshold);
      // The bonus counts for the booking that crosses the threshold; future() leaves it out from
      // there on. With the bonus at 84 and a sum of 70, four dice in category 4 reach 86 and earn
      // it, while three reach 82 and only keep a chance.
      const double bonus = upperSum < kBonusThreshold && reached >= kBonusThreshold ? kUpperBonus : 0;
      row[static_cast<std::size_t>(n)] = bonus + model_.future(open & ~bitOf(id), reached);
    }
  }

  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    const Counts& counts = space_.throwCounts(t);
    // Starts below zero so that a booking of 0 points can still win. Equal values go to the lower
    // category number.
    double best = -1.0;
    CategoryId bestId = CategoryId::Ones;
    for (int c = 1; c <= kCategoryCount; ++c) {
      const CategoryId id = categoryFromNumber(c);
      if ((open & bitOf(id)) == 0) continue;
      const std::size_t dice = isUpperSection(id) ? static_cast<std::size_t>(counts[static_cast<std::size_t>(c - 1)]) : 0;
      const double value = space_.points(t, id) + after[static_cast<std::size_t>(c - 1)][dice];
      if (value > best) {
        best = value;
        bestId = id;
      }
    }
    bookValue_[static_cast<std::size_t>(t)] = best;
    bookCategory_[static_cast<std::size_t>(t)] = bestId;
  }
  // Every booking leaves one category fewer, so the banked rolls have the
  // same value whichever it is.
  const CategoryMask fewer = open & (open - 1);
  for (int rolls = 0; rolls <= kRollsSearched; ++rolls) {
    bankValue_[static_cast<std::size_t>(rolls)] = model_.bankValue(fewer, rolls);
  }
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    throwValue_[static_cast<std::size_t>(t)] = bookValue_[static_cast<std::size_t>(t)] + bankValue_[0];
  }
}

void TurnSolver::addRoll() {
  constexpr double kSixth = 1.0 / 6.0;
  const int rolls = ++rollsSolved_;
  const double* previous = &throwValue_[static_cast<std::size_t>((rolls - 1) * DiceSpace::kThrows)];
  double* keeps = &keepValue_[static_cast<std::size_t>((rolls - 1) * DiceSpace::kKeeps)];
  // Largest keeps first: each averages over its six children.
  for (int k = DiceSpace::kKeeps - 1; k >= 0; --k) {
    // Adding one die at a time averages over all missing dice, since they fall independently. The
    // sixth die completes a throw, valued with one roll fewer plus the award for six equal faces.
    double sum = 0;
    if (space_.keepSize(k) == 5) {
      for (int f = 1; f <= 6; ++f) {
        const int t = space_.child(k, f);
        sum += previous[t] + (space_.allSame(t) ? kAllSameAward : 0);
      }
    } else {
      for (int f = 1; f <= 6; ++f) sum += keeps[space_.child(k, f)];
    }
    keeps[k] = sum * kSixth;
  }
  // The best keep within each keep, smallest first, then within each throw:
  // the best of the keep itself and of the keeps one die smaller.
  for (int k = 0; k < DiceSpace::kKeeps; ++k) {
    // Smaller keeps are reached by removing dice one at a time, so six lookups replace the full
    // list: for four 1s and two 2s, two five-dice keeps stand for all 14.
    double best = keeps[k];
    for (int f = 1; f <= 6; ++f) {
      const int smaller = space_.keepLess(k, f);
      if (smaller >= 0) best = std::max(best, bestWithin_[static_cast<std::size_t>(smaller)]);
    }
    bestWithin_[static_cast<std::size_t>(k)] = best;
  }
  double* current = &throwValue_[static_cast<std::size_t>(rolls * DiceSpace::kThrows)];
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    // Booking now leaves all `rolls` banked; this competes with using one of them.
    double best = bookValue_[static_cast<std::size_t>(t)] + bankValue_[static_cast<std::size_t>(rolls)];
    for (int f = 1; f <= 6; ++f) {
      const int smaller = space_.throwLess(t, f);
      if (smaller >= 0) best = std::max(best, bestWithin_[static_cast<std::size_t>(smaller)]);
    }
    current[t] = best;
  }
}

TurnChoice TurnSolver::choose(int throwIndex, int rollsLeft) const {
  const int rolls = std::clamp(rollsLeft, 0, rollsSolved_);
  const auto t = static_cast<std::size_t>(throwIndex);
  TurnChoice choice{true, bookCategory_[t], 0, bookValue_[t] + bankValue_[static_cast<std::size_t>(rolls)]};
  // The layers store values but not which keep gave them, so the throw's keeps are gone through
  // again. Booking wins a tie, then the earlier keep.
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
  double value = 0;
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    // throwValue() leaves out the award for the throw itself, so the first roll's is added here.
    value += space_.probability(t) * (throwValue(rolls, t) + (space_.allSame(t) ? kAllSameAward : 0));
  }
  return value + beyondSearch(rollsLeft, rolls);
}

double TurnSolver::beyondSearch(int rollsLeft, int rolls) const {
  const CategoryMask fewer = open_ & (open_ - 1);
  // Zero when all rolls were searched. With 24 searched and 30 left, both banks lie past the
  // table's last entry, where each roll is one point, so this adds 6.
  return model_.bankValue(fewer, rollsLeft) - model_.bankValue(fewer, rolls);
}

}  // namespace zd::advisor
