#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/CategoryId.h"
#include "game/FaceCounts.h"

namespace zd {

// The points of every category for every throw, worked out once from the
// rules of the category table. Six dice show one of 462 distinct throws (the
// order of the dice does not matter to any rule), so the whole table is
// 462 × 20 small numbers, and scoring a throw is a lookup.
namespace score_table {

inline constexpr int kThrowCount = 462;

// The throw's number 0..461 among all counts of six dice.
int throwIndex(const FaceCounts& counts);
// Calls visit(throwIndex, counts) once for each of the distinct throws.
void forEveryThrow(const std::function<void(int, const FaceCounts&)>& visit);

// The points of the twenty categories for one throw.
class ThrowScores {
 public:
  int operator[](CategoryId category) const {
    return row_[static_cast<std::size_t>(toNumber(category) - 1)];
  }

 private:
  friend ThrowScores scoresAt(int throwIndex);
  explicit ThrowScores(const std::uint8_t* row) : row_(row) {}
  const std::uint8_t* row_;
};

// Every category's points for the throw of this index.
ThrowScores scoresAt(int throwIndex);
// Every category's points for the throw, found once.
inline ThrowScores scoresOf(const FaceCounts& counts) { return scoresAt(throwIndex(counts)); }
// What the category's rule gives for the throw.
inline int points(CategoryId category, const FaceCounts& counts) {
  return scoresOf(counts)[category];
}

}  // namespace score_table
}  // namespace zd
