#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "advisor/DiceSpace.h"
#include "game/GameConstants.h"

namespace zd::advisor {

// What a turn search carries for each keep and throw: expected points, or
// beside them another expectation of the same play (the chance of the
// bonus, in the exact solution of the whole game). Choices are made on the
// points alone.
inline double worth(double value) { return value; }
inline double withAward(double value) { return value + kAllSameAward; }

// The points still to come and the chance of the bonus, searched on the points.
struct PointsAndBonus {
  double points = 0;
  double bonus = 0;
  PointsAndBonus& operator+=(const PointsAndBonus& other) {
    points += other.points;
    bonus += other.bonus;
    return *this;
  }
  PointsAndBonus operator*(double factor) const { return {points * factor, bonus * factor}; }
};
inline double worth(const PointsAndBonus& value) { return value.points; }
inline PointsAndBonus withAward(const PointsAndBonus& value) { return {value.points + kAllSameAward, value.bonus}; }

// One more roll of a turn search. `below` holds each throw's value with one
// roll fewer, `book(t)` the best booking of throw t with this many rolls
// left. Every keep averages its six one-die extensions, largest keep first;
// then the best keep within each keep, smallest first (its own value or the
// best of the keeps one die smaller), gives each throw the better of booking
// and its best keep. A roll that leaves six equal faces earns the award.
template <typename Value, typename Book>
void searchRollLevel(const DiceSpace& space, const Value* below, Book book, Value* keeps, Value* bestWithin,
                     Value* throws) {
  constexpr double kSixth = 1.0 / 6.0;
  for (int k = DiceSpace::kKeeps - 1; k >= 0; --k) {
    Value sum{};
    if (space.keepSize(k) == 5) {
      for (int f = 1; f <= 6; ++f) {
        const int t = space.child(k, f);
        sum += space.allSame(t) ? withAward(below[t]) : below[t];
      }
    } else {
      for (int f = 1; f <= 6; ++f) sum += keeps[space.child(k, f)];
    }
    keeps[k] = sum * kSixth;
  }
  const auto better = [](const Value& a, const Value& b) -> const Value& { return worth(b) > worth(a) ? b : a; };
  for (int k = 0; k < DiceSpace::kKeeps; ++k) {
    Value best = keeps[k];
    for (int f = 1; f <= 6; ++f) {
      const int smaller = space.keepLess(k, f);
      if (smaller >= 0) best = better(best, bestWithin[smaller]);
    }
    bestWithin[k] = best;
  }
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    Value best = book(t);
    for (int f = 1; f <= 6; ++f) {
      const int smaller = space.throwLess(t, f);
      if (smaller >= 0) best = better(best, bestWithin[smaller]);
    }
    throws[t] = best;
  }
}

// The value of a turn before its forced first roll, from the throws' values
// with the rolls left after it.
template <typename Value>
Value turnStart(const DiceSpace& space, const Value* throws) {
  Value start{};
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    start += (space.allSame(t) ? withAward(throws[t]) : throws[t]) * space.probability(t);
  }
  return start;
}

// A whole turn searched at once, every roll level from none left up, for a
// scorecard whose bookings are valued already; one per thread.
template <typename Value>
class WholeTurn {
 public:
  WholeTurn() : keeps_(DiceSpace::kKeeps), bestWithin_(DiceSpace::kKeeps) {}

  // Up to `levels` rolls left; `book(t, r)` is the best booking of throw t
  // with r rolls left.
  template <typename Book>
  void search(const DiceSpace& space, int levels, Book book) {
    throws_.resize(static_cast<std::size_t>(levels + 1) * DiceSpace::kThrows);
    for (int t = 0; t < DiceSpace::kThrows; ++t) throws_[static_cast<std::size_t>(t)] = book(t, 0);
    for (int r = 1; r <= levels; ++r) {
      searchRollLevel(
          space, level(r - 1), [&](int t) { return book(t, r); }, keeps_.data(), bestWithin_.data(),
          throws_.data() + static_cast<std::ptrdiff_t>(r) * DiceSpace::kThrows);
    }
  }
  // The turn's value before its first roll with `banked` rolls banked.
  Value start(const DiceSpace& space, int banked) const {
    return turnStart(space, level(banked + kRollsPerTurn - 1));
  }

 private:
  const Value* level(int rolls) const { return throws_.data() + static_cast<std::ptrdiff_t>(rolls) * DiceSpace::kThrows; }

  std::vector<Value> throws_;  // [rolls left][throw]
  std::vector<Value> keeps_;
  std::vector<Value> bestWithin_;
};

// Every booking a turn can end with: each open category and, for an upper
// one, each number of dice of its face (0 for the others), with the upper
// sum the booking reaches (at most 84) and the bonus it earns there.
template <typename Leave>
void forEachBooking(std::uint32_t open, int upperSum, Leave leave) {
  for (int c = 1; c <= kCategoryCount; ++c) {
    const CategoryId id = categoryFromNumber(c);
    if ((open & (1u << (c - 1))) == 0) continue;
    for (int n = 0; n <= (isUpperSection(id) ? 6 : 0); ++n) {
      const int reached = std::min(upperSum + n * c, kBonusThreshold);
      const double bonus = upperSum < kBonusThreshold && reached >= kBonusThreshold ? kUpperBonus : 0;
      leave(id, n, reached, bonus);
    }
  }
}

}  // namespace zd::advisor
