#pragma once

namespace zd {

// The twenty categories in board order; the value is the number used in the
// control names (but07_onepair, platta7, po7).
enum class CategoryId : int {
  Ones = 1,
  Twos,
  Threes,
  Fours,
  Fives,
  Sixes,
  OnePair,
  TwoPairs,
  ThreePairs,
  ThreeOfAKind,
  FourOfAKind,
  FiveOfAKind,
  Chance,
  SmallStraight,
  LargeStraight,
  FullStraight,
  Hut,
  House,
  Tower,
  Yatzy,
};

inline constexpr int kCategoryCount = 20;

constexpr int toNumber(CategoryId id) { return static_cast<int>(id); }
constexpr CategoryId categoryFromNumber(int number) { return static_cast<CategoryId>(number); }
constexpr bool isUpperSection(CategoryId id) { return toNumber(id) <= 6; }

}  // namespace zd
