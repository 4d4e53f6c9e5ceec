// The advisor on hand-made positions with one clear best move, and on a large
// random set of positions, where every advice must be a move the rules allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "advisor/Advisor.h"
#include "advisor/DiceSpace.h"
#include "advisor/SelfPlay.h"
#include "game/Categories.h"

namespace zd::advisor {
namespace {

using enum CategoryId;

// A game in progress after a roll: the open categories given, the others
// booked with `upper` points in the upper section.
GameState position(const Faces& faces, int rollsLeft, std::initializer_list<CategoryId> open,
                   std::array<int, 6> upper = {}) {
  GameState state;
  // A count of 2 together with real faces sets these positions apart from the new game below,
  // which keeps the default count.
  state.gameRollCount = 2;
  state.rollsLeft = static_cast<std::int16_t>(rollsLeft);
  for (std::size_t d = 0; d < 6; ++d) state.dice[d].face = faces[d];
  for (CategoryId id : open) state.scorecard.setAvailable(id, true);
  state.scorecard.upperPoints = upper;
  // The counters are derived from the open list, so it must name no category twice. With Fours,
  // Chance, Hut and Tower open, four categories are taken off the total here, and the loop below
  // sets upperUsed to 5 because only Fours of the six upper ones is open.
  state.scorecard.categoriesUsed = kCategoryCount - static_cast<int>(open.size());
  for (int c = 1; c <= 6; ++c) {
    if (!state.scorecard.isAvailable(categoryFromNumber(c))) ++state.scorecard.upperUsed;
  }
  return state;
}

std::initializer_list<CategoryId> everyCategory() {
  // Static because a returned initializer_list copies only a reference to its array; the array of
  // a plain local would be gone once the function returns.
  static const std::initializer_list<CategoryId> all = {
      Ones,  Twos,         Threes,        Fours,        Fives, Sixes, OnePair,
      TwoPairs, ThreePairs, ThreeOfAKind, FourOfAKind, FiveOfAKind, Chance, SmallStraight,
      LargeStraight, FullStraight, Hut, House, Tower, Yatzy};
  return all;
}

TEST(Advisor, FindsTheOneClearBestMove) {
  struct Case {
    const char* name;
    GameState state;
    std::string advice;
  };
  const Case cases[] = {
      {"a yatzy on the first roll of the game", position({5, 5, 5, 5, 5, 5}, 2, everyCategory()),
       "Book Yatzy (all same): 130 p"},
      // Fours reaches 86 and the bonus; Chance would score 29 and lose it.
      {"the booking that reaches the bonus",
       position({4, 6, 4, 6, 5, 4}, 0, {Fours, Chance, Hut, Tower},
                {4, 8, 12, 0, 20, 30}),
       "Book Fours: 12 p"},
      {"a full straight on the table", position({3, 1, 6, 2, 5, 4}, 3, {FullStraight, Yatzy}),
       "Book Fu. straight 1-6: 21 p"},
      {"holding five faces of a full straight",
       position({5, 1, 2, 5, 3, 4}, 2, {FullStraight}), "Hold 1, 2, 3, 4, 5 and roll"},
      {"holding five of a kind for the yatzy", position({6, 6, 2, 6, 6, 6}, 6, {Yatzy, Chance}),
       "Hold 6, 6, 6, 6, 6 and roll"},
      {"no roll left: the only open category", position({1, 2, 2, 3, 4, 6}, 0, {Sixes}),
       "Book Sixes: 6 p"},
  };
  Advisor advisor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(advisor.advise(c.state), c.state.faces()), c.advice);
  }
}

// Booking Yatzy closes the one category that uses many banked rolls, so the
// rolls it leaves are worth far less than after any other booking: here a
// zero in Yatzy throws away a chase with a dozen rolls for a few points.
TEST(Advisor, ValuesTheRollsLeftByWhetherYatzyStaysOpen) {
  struct Case {
    const char* name;
    GameState state;
    std::string advice;
  };
  const Case cases[] = {
      {"Fives and Yatzy open, the bonus out of reach",
       position({1, 3, 6, 2, 4, 5}, 9, {Fives, Yatzy}, {3, 6, 6, 8, 0, 18}), "Book Fives: 5 p"},
      {"Twos and Yatzy open, the bonus out of reach",
       position({2, 1, 4, 3, 5, 4}, 5, {Twos, Yatzy}, {3, 0, 6, 0, 0, 18}), "Book Twos: 2 p"},
  };
  Advisor advisor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(advisor.advise(c.state), c.state.faces()), c.advice);
  }
}

TEST(Advisor, HoldsTheDiceAlreadyHeldWhenTheyServe) {
  GameState state = position({1, 1, 2, 3, 4, 5}, 2, {FullStraight});
  // Holding either 1 gives the same chance of the straight, so only the existing selection can
  // decide between them.
  state.dice[1].selected = true;  // the second one is held, the first is not
  const Advice advice = Advisor().advise(state);
  ASSERT_EQ(advice.action, Advice::Action::Roll);
  // Compared die by die, since the text would read the same whichever 1 is held.
  EXPECT_EQ(advice.hold, (std::array<bool, 6>{false, true, true, true, true, true}));
}

TEST(Advisor, NamesTheHeldDiceItReleases) {
  GameState state = position({1, 1, 2, 3, 4, 5}, 2, {FullStraight});
  state.dice[0].selected = true;
  state.dice[1].selected = true;  // both ones held: one of them goes
  const Advice advice = Advisor().advise(state);
  EXPECT_EQ(advice.release, (std::array<bool, 6>{false, true, false, false, false, false}));
  EXPECT_EQ(describe(advice, state.faces()), "Release 1; hold 1, 2, 3, 4, 5");
}

// The words for each kind of advice, short enough for the message line; a
// zero says why it is the best booking.
TEST(Advisor, DescribesEachKindOfAdvice) {
  using enum Advice::Action;
  constexpr std::array<bool, 6> none{};
  constexpr std::array<bool, 6> lastTwo{false, false, false, false, true, true};
  constexpr std::array<bool, 6> firstFour{true, true, true, true, false, false};
  struct Case {
    Advice advice;
    std::string words;
  };
  const Case cases[] = {
      {{Roll, none, none}, "Roll all dice"},
      {{Roll, firstFour, none}, "Hold 4, 4, 4, 6 and roll"},
      {{Roll, firstFour, lastTwo}, "Release 2, 2; hold 4, 4, 4, 6"},
      {{Roll, none, lastTwo}, "Release all and roll"},
      {{Book, none, none, Yatzy, 136}, "Book Yatzy (all same): 136 p"},
      {{Book, none, none, FullStraight, 0, 4}, "Fu. straight: 0 p, save rolls"},
      {{Book, none, none, ThreeOfAKind, 0, 0}, "3 of a kind: 0 p, cheapest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(describe(c.advice, {4, 6, 4, 4, 2, 2}), c.words);
  }
}

TEST(Advisor, BeforeTheFirstRollItRollsAllDice) {
  GameState state;  // a new game: faces 0, no category open
  const Advice advice = Advisor().advise(state);
  EXPECT_EQ(advice.action, Advice::Action::Roll);
  EXPECT_EQ(describe(advice, state.faces()), "Roll all dice");
}

TEST(Advisor, NeverAdvisesAMoveTheRulesForbid) {
  std::mt19937_64 engine(15);
  std::uniform_int_distribution<int> face(1, 6);
  std::bernoulli_distribution coin(0.5);
  std::uniform_int_distribution<int> rolls(0, 40);
  // As many scorecards with one open category as with twenty.
  std::uniform_int_distribution<int> openCount(1, kCategoryCount);
  std::array<int, kCategoryCount> numbers{};
  for (int c = 0; c < kCategoryCount; ++c) numbers[static_cast<std::size_t>(c)] = c + 1;
  Advisor advisor;
  for (int i = 0; i < 3000; ++i) {
    GameState state;
    state.gameRollCount = 2;
    state.rollsLeft = static_cast<std::int16_t>(rolls(engine) - (i % 10 == 0 ? 40 : 0));
    std::shuffle(numbers.begin(), numbers.end(), engine);
    const int opened = openCount(engine);
    for (int k = 0; k < kCategoryCount; ++k) {
      const int c = numbers[static_cast<std::size_t>(k)];
      const bool open = k < opened;
      state.scorecard.setAvailable(categoryFromNumber(c), open);
      if (!open && c <= 6) state.scorecard.upperPoints[static_cast<std::size_t>(c - 1)] = c * (face(engine) - 1);
    }
    for (DieSlot& die : state.dice) {
      die.face = face(engine);
      die.selected = coin(engine);
    }
    SCOPED_TRACE("position " + std::to_string(i));

    const Advice advice = advisor.advise(state);
    switch (advice.action) {
      case Advice::Action::Book:
        EXPECT_TRUE(state.scorecard.isAvailable(advice.category));
        EXPECT_EQ(advice.points, categoryInfo(advice.category).rule(FaceCounts(state.faces())));
        break;
      case Advice::Action::Roll: {
        EXPECT_GT(state.rollsLeft, 0);
        int held = 0;
        for (bool h : advice.hold) held += h ? 1 : 0;
        EXPECT_LE(held, 5);
        break;
      }
      case Advice::Action::Nothing:
        ADD_FAILURE() << "no advice with a category open";
        break;
    }
  }
}

// A table under which every booking is worth less than nothing still lets
// the games end: each booking is of an open category.
TEST(SelfPlay, BooksOnlyOpenCategoriesWhateverTheTable) {
  ValueTable table;
  for (auto& layer : table.layers) {
    for (int b = 0; b <= kBankedRollsValued; ++b) layer[static_cast<std::size_t>(ValueTerms::kBank + b)] = -1000;
  }
  const ValueModel model(table, builtInSections());
  const SelfPlayStats stats = playAgainstItself(model, 3, 5);
  EXPECT_EQ(stats.games(), 5);
  EXPECT_GT(stats.meanTotal(), 0);
}

TEST(DiceSpace, ThrowsAreEveryOutcomeOfSixDiceOnce) {
  const DiceSpace& space = DiceSpace::instance();
  double probability = 0;
  for (int t = 0; t < DiceSpace::kThrows; ++t) {
    probability += space.probability(t);
    // The round trip fails if two indices share the same counts, so no outcome is listed twice.
    EXPECT_EQ(space.throwIndex(space.throwCounts(t)), t);
  }
  // A missing outcome would show: even the rarest, six equal faces, has a probability of 1/46656,
  // far above the tolerance.
  EXPECT_NEAR(probability, 1.0, 1e-12);
  // 1, 2, 3, 4, 5, 6 allows every proper subset as a keep; six equal faces
  // allow the keeps of zero to five of that face.
  EXPECT_EQ(space.keepsOf(space.throwIndex({1, 1, 1, 1, 1, 1})).size(), 63U);
  // The arguments count dice per face, so this is six ones, not a six and five zeros.
  EXPECT_EQ(space.keepsOf(space.throwIndex({6, 0, 0, 0, 0, 0})).size(), 6U);
}

}  // namespace
}  // namespace zd::advisor
