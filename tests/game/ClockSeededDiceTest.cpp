#include "game/ClockSeededDice.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zd {
namespace {

std::vector<int> rollAfterReseed(ClockSeededDice& dice, int count) {
  dice.Reseed();
  std::vector<int> faces;
  for (int i = 0; i < count; ++i) faces.push_back(dice.RollFace());
  return faces;
}

TEST(ClockSeededDice, ReseedsInQuickSuccessionGiveDifferentStreams) {
  ClockSeededDice dice;
  // Back-to-back reseeds land in the same clock tick on a coarse clock; the
  // chance of two equal streams of 24 fair faces is 6^-24.
  const auto first = rollAfterReseed(dice, 24);
  const auto second = rollAfterReseed(dice, 24);
  EXPECT_NE(first, second);
}

TEST(ClockSeededDice, FacesAreOneToSixEvenlySpread) {
  ClockSeededDice dice;
  std::array<int, 7> counts{};
  constexpr int kRolls = 60000;
  for (int i = 0; i < kRolls; ++i) {
    if (i % 6 == 0) dice.Reseed();
    const int face = dice.RollFace();
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    ++counts[static_cast<std::size_t>(face)];
  }
  // 10000 expected per face with a standard deviation near 91; the bounds
  // are more than ten deviations away.
  for (int face = 1; face <= 6; ++face) {
    SCOPED_TRACE(face);
    EXPECT_GT(counts[static_cast<std::size_t>(face)], 9000);
    EXPECT_LT(counts[static_cast<std::size_t>(face)], 11000);
  }
}

}  // namespace
}  // namespace zd
