#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/CategoryId.h"
#include "game/FaceCounts.h"

namespace zd::advisor {

// A multiset of dice as the number showing each face 1..6.
using Counts = std::array<int, 6>;

Counts countsOf(const Faces& faces);
int diceIn(const Counts& counts);

// Every multiset of six dice (a throw) and of zero to five dice (a keep: what
// stays on the table when the rest is rolled), with what the turn search
// needs of them, computed once. Order matters for the search: keeps are
// numbered by size, smallest first, so a keep's children come after it.
class DiceSpace {
 public:
  static constexpr int kThrows = 462;
  static constexpr int kKeeps = 462;

  static const DiceSpace& instance();

  const Counts& throwCounts(int throwIndex) const { return throws_[idx(throwIndex)]; }
  const Counts& keepCounts(int keepIndex) const { return keeps_[idx(keepIndex)]; }
  int throwIndex(const Counts& counts) const;
  int keepIndex(const Counts& counts) const;
  int keepSize(int keepIndex) const { return keepSize_[idx(keepIndex)]; }

  // The keep plus one die showing `face`: a keep when the keep has fewer than
  // five dice, otherwise a throw.
  int child(int keepIndex, int face) const { return child_[idx(keepIndex) * 6 + idx(face - 1)]; }
  // The keep less one die showing `face`, -1 when it has none; the same for a throw.
  int keepLess(int keepIndex, int face) const { return keepLess_[idx(keepIndex) * 6 + idx(face - 1)]; }
  int throwLess(int throwIndex, int face) const { return throwLess_[idx(throwIndex) * 6 + idx(face - 1)]; }
  // The distinct keeps the throw allows: every sub-multiset of zero to five dice.
  std::span<const std::int16_t> keepsOf(int throwIndex) const;
  // The points each category gives the throw, by category number - 1.
  int points(int throwIndex, CategoryId category) const {
    return points_[idx(throwIndex) * kCategoryCount + idx(toNumber(category) - 1)];
  }
  bool allSame(int throwIndex) const { return allSame_[idx(throwIndex)]; }
  // The chance that six fresh dice show this throw.
  double probability(int throwIndex) const { return probability_[idx(throwIndex)]; }

 private:
  DiceSpace();
  static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
  static int key(const Counts& counts);

  std::vector<Counts> throws_;
  std::vector<Counts> keeps_;
  std::vector<int> keepSize_;
  std::vector<std::int16_t> throwByKey_;
  std::vector<std::int16_t> keepByKey_;
  std::vector<int> child_;
  std::vector<int> keepLess_;
  std::vector<int> throwLess_;
  std::vector<std::int16_t> keepsOfThrow_;
  std::vector<int> keepsOfThrowStart_;
  std::vector<int> points_;
  std::vector<bool> allSame_;
  std::vector<double> probability_;
};

}  // namespace zd::advisor
