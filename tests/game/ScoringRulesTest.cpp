/*
 * Checks the scoring rules from three sides: hand-worked throws, a sweep over all ordered throws
 * of six dice, and a comparison of the score table with the rules. The named cases and the sweep
 * go through score(), which turns the dice into FaceCounts and applies the rule kept in the
 * category's info. The sweep takes every ordered throw from the local forEveryThrow, and the table
 * test uses the same source to compare the precomputed points with the rule itself. A rule change
 * therefore has to agree with the named cases, with the category's maximum and with the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Categories.h"
#include "game/FaceCounts.h"
#include "game/ScoreTable.h"

namespace zd {
namespace {

using enum CategoryId;

int score(CategoryId id, const Faces& faces) { return categoryInfo(id).rule(FaceCounts(faces)); }

struct RuleCase {
  const char* name;
  Faces faces;
  std::map<CategoryId, int> points;  // categories not listed are not checked
};

// Where a throw can be grouped in several ways, the best one counts: 2 2 2 5 5 5 as Hut is three
// fives and two twos, 15 + 4 = 19, not 6 + 10 = 16. One face never fills two groups, so six sixes
// give 0 for TwoPairs, Hut, House and Tower. Tower is four and two, 24 + 10 = 34 for four sixes
// and two fives. Yatzy is 100 plus the sum of the dice, 124 for six fours.
const std::vector<RuleCase> kRuleCases = {
    // Upper section and chance.
    {"six ones fill Ones", {1, 1, 1, 1, 1, 1}, {{Ones, 6}, {Twos, 0}, {Chance, 6}}},
    {"three fours in Fours", {4, 2, 4, 1, 4, 6}, {{Fours, 12}, {Ones, 1}, {Sixes, 6}, {Fives, 0}}},
    {"fives wherever they lie", {5, 5, 2, 3, 5, 1}, {{Fives, 15}, {Threes, 3}, {Sixes, 0}}},
    {"six sixes", {6, 6, 6, 6, 6, 6},
     {{Sixes, 36}, {Chance, 36}, {OnePair, 12}, {TwoPairs, 0}, {ThreePairs, 0},
      {ThreeOfAKind, 18}, {FourOfAKind, 24}, {FiveOfAKind, 30}, {Hut, 0}, {House, 0},
      {Tower, 0}, {Yatzy, 136}}},
    {"lowest chance", {1, 1, 1, 1, 1, 2}, {{Chance, 7}, {FiveOfAKind, 5}, {Yatzy, 0}}},

    // Pairs and n of a kind.
    {"two threes", {2, 2, 2, 5, 5, 5},
     {{OnePair, 10}, {TwoPairs, 14}, {ThreePairs, 0}, {ThreeOfAKind, 15}, {FourOfAKind, 0},
      {Hut, 19}, {House, 21}, {Tower, 0}}},
    {"three highest pairs", {6, 6, 5, 5, 4, 4},
     {{OnePair, 12}, {TwoPairs, 22}, {ThreePairs, 30}, {ThreeOfAKind, 0}, {Hut, 0}}},
    {"four sixes and two fives", {6, 6, 6, 6, 5, 5},
     {{TwoPairs, 22}, {ThreePairs, 0}, {FourOfAKind, 24}, {FiveOfAKind, 0}, {Hut, 28},
      {Tower, 34}, {House, 0}}},
    {"four of a kind is one pair only", {6, 6, 6, 6, 1, 2},
     {{OnePair, 12}, {TwoPairs, 0}, {ThreeOfAKind, 18}, {FourOfAKind, 24}, {Hut, 0}}},
    {"five threes", {3, 3, 3, 3, 3, 1},
     {{FiveOfAKind, 15}, {FourOfAKind, 12}, {ThreeOfAKind, 9}, {OnePair, 6}, {TwoPairs, 0},
      {Hut, 0}, {Tower, 0}}},
    {"one low pair", {1, 1, 2, 3, 4, 6}, {{OnePair, 2}, {TwoPairs, 0}, {ThreeOfAKind, 0}}},
    {"three pairs of low faces", {1, 1, 2, 2, 3, 3},
     {{OnePair, 6}, {TwoPairs, 10}, {ThreePairs, 12}}},
    {"two of three pairs score the highest two", {1, 1, 4, 4, 6, 6}, {{TwoPairs, 20}}},
    {"higher of two threes", {4, 4, 4, 1, 1, 1}, {{ThreeOfAKind, 12}, {OnePair, 8}}},

    // Straights.
    {"all six faces", {1, 2, 3, 4, 5, 6},
     {{SmallStraight, 15}, {LargeStraight, 20}, {FullStraight, 21}, {Chance, 21},
      {OnePair, 0}, {ThreePairs, 0}, {Yatzy, 0}}},
    {"small straight with a repeat", {1, 1, 2, 3, 4, 5},
     {{SmallStraight, 15}, {LargeStraight, 0}, {FullStraight, 0}, {OnePair, 2}}},
    {"large straight in any order", {6, 5, 4, 3, 2, 6},
     {{SmallStraight, 0}, {LargeStraight, 20}, {FullStraight, 0}}},
    {"no straight", {1, 2, 3, 4, 6, 6},
     {{SmallStraight, 0}, {LargeStraight, 0}, {FullStraight, 0}}},
    {"all six faces shuffled", {4, 6, 1, 5, 3, 2},
     {{SmallStraight, 15}, {LargeStraight, 20}, {FullStraight, 21}}},
    {"small straight shuffled", {5, 3, 1, 4, 2, 3},
     {{SmallStraight, 15}, {LargeStraight, 0}, {FullStraight, 0}, {Chance, 18}}},
    {"a gap at three", {1, 2, 4, 5, 6, 6},
     {{SmallStraight, 0}, {LargeStraight, 0}, {FullStraight, 0}}},
    {"a gap at five", {1, 2, 3, 4, 6, 2},
     {{SmallStraight, 0}, {LargeStraight, 0}, {FullStraight, 0}}},
    {"a gap at two", {1, 3, 4, 5, 6, 6},
     {{SmallStraight, 0}, {LargeStraight, 0}, {FullStraight, 0}}},
    {"neither end", {2, 3, 4, 5, 2, 5},
     {{SmallStraight, 0}, {LargeStraight, 0}, {FullStraight, 0}, {Chance, 21}}},
    {"chance of a mixed throw", {3, 6, 1, 6, 2, 4}, {{Chance, 22}}},

    // Hut, house, tower, yatzy.
    {"highest hut from two threes", {6, 6, 6, 5, 5, 5}, {{Hut, 28}, {House, 33}, {Tower, 0}}},
    {"hut with four as its three", {3, 3, 3, 3, 6, 6}, {{Hut, 21}, {Tower, 24}, {House, 0}}},
    {"lowest hut", {1, 1, 1, 2, 2, 3}, {{Hut, 7}, {House, 0}, {Tower, 0}}},
    {"five and one make no group pair", {2, 2, 2, 2, 2, 6}, {{Hut, 0}, {House, 0}, {Tower, 0}}},
    {"lowest house", {1, 1, 1, 2, 2, 2}, {{House, 9}, {Hut, 8}}},
    {"lowest tower", {1, 1, 1, 1, 2, 2}, {{Tower, 8}, {Hut, 7}}},
    {"tower needs exactly two", {1, 1, 1, 1, 2, 3}, {{Tower, 0}, {Hut, 0}}},
    {"six fours", {4, 4, 4, 4, 4, 4},
     {{Yatzy, 124}, {Hut, 0}, {House, 0}, {Tower, 0}, {Fours, 24}}},
    {"six ones", {1, 1, 1, 1, 1, 1}, {{Yatzy, 106}}},
};

TEST(ScoringRules, NamedCases) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    for (const auto& [id, expected] : c.points) {
      // Nested inside the trace of the throw, so a failure names both the throw and the category.
      SCOPED_TRACE(std::string(categoryInfo(id).caption));
      EXPECT_EQ(score(id, c.faces), expected);
    }
  }
}

// Calls f with every ordered throw of six dice.
template <typename F>
void forEveryThrow(F f) {
  Faces faces{};
  for (int n = 0; n < 46656; ++n) {
    // Reads n as a six-digit number in base 6, lowest digit first, and adds 1 to each digit. With
    // 6^6 = 46656 values of n each ordered throw comes up once: n = 0 gives 1 1 1 1 1 1 and n = 7
    // gives 2 2 1 1 1 1. The same array is refilled for each call, so f must copy what it wants to
    // keep.
    int rest = n;
    for (int& face : faces) {
      face = rest % 6 + 1;
      rest /= 6;
    }
    f(faces);
  }
}

TEST(ScoringRules, EveryThrowScoresWithinZeroAndTheMaximumRegardlessOfOrder) {
  std::map<CategoryId, int> best;
  forEveryThrow([&](const Faces& faces) {
    Faces sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    for (const CategoryInfo& info : allCategories()) {
      const int points = score(info.id, faces);
      // Comparing with the sorted throw proves that order does not matter, since all orderings of
      // the same dice share one sorted form.
      if (points < 0 || points > info.maximum || points != score(info.id, sorted)) {
        ADD_FAILURE() << info.caption << " gives " << points << " for " << faces[0] << faces[1]
                      << faces[2] << faces[3] << faces[4] << faces[5] << " but "
                      << score(info.id, sorted) << " sorted, maximum " << info.maximum;
        // Leaves the lambda only: the remaining categories of this throw are skipped, and the
        // sweep goes on with the next throw.
        return;
      }
      best[info.id] = std::max(best[info.id], points);
    }
  });
  for (const CategoryInfo& info : allCategories()) {
    SCOPED_TRACE(std::string(info.caption));
    // The sweep has shown that no throw exceeds the maximum; this shows that some throw reaches
    // it, so a maximum entered too high fails as well.
    EXPECT_EQ(best[info.id], info.maximum) << "the maximum of the table is never reached";
  }
}

TEST(ScoreTable, NumbersTheDistinctThrowsAndScoresEachAsItsRuleDoes) {
  std::set<int> indices;
  forEveryThrow([&](const Faces& faces) {
    const FaceCounts counts(faces);
    const int index = score_table::throwIndex(counts);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, score_table::kThrowCount);
    // The set folds all orderings of a throw into one entry. Ignoring order, six dice have 462
    // distinct throws. Together with the range checks above, a set of kThrowCount entries means
    // that every number from 0 to kThrowCount - 1 is in use.
    indices.insert(index);
    for (const CategoryInfo& info : allCategories()) {
      ASSERT_EQ(score_table::points(info.id, counts), info.rule(counts))
          << info.caption << " for " << faces[0] << faces[1] << faces[2] << faces[3] << faces[4]
          << faces[5];
    }
  });
  EXPECT_EQ(indices.size(), static_cast<std::size_t>(score_table::kThrowCount))
      << "two different throws share a number";

  // A multiset keeps repeats that a set would hide. This forEveryThrow belongs to score_table and
  // passes a number with each throw; the right count of visits together with the same set of
  // numbers means each one is visited exactly once.
  std::multiset<int> visited;
  score_table::forEveryThrow([&](int index, const FaceCounts&) { visited.insert(index); });
  EXPECT_EQ(visited.size(), static_cast<std::size_t>(score_table::kThrowCount));
  EXPECT_EQ(std::set<int>(visited.begin(), visited.end()), indices) << "a throw visited twice";
}

}  // namespace
}  // namespace zd
