/*
 * Holds the table of the twenty categories and answers lookups in it. The rows stand in the order
 * of the CategoryId numbers, so a category is found by index and not by search. The game
 * controller walks the whole table to open and close the rows of the board, and takes single
 * entries from it when a category is booked.
 */
#include "game/Categories.h"

#include "game/GameConstants.h"
#include "game/ScoringRules.h"

namespace zd {
namespace {

using enum CategoryId;

// Row i must hold the category numbered i + 1. Each maximum has to be the exact best result of its
// rule, because a booking is highlighted when its points equal it: two pairs give at most 12 + 10
// = 22, a hut 18 + 10 = 28, a tower 24 + 10 = 34 and Yatzy 100 + 36 = 136.
constexpr std::array<CategoryInfo, kCategoryCount> kCategories{{
    {Ones, "Ones", "but01_ones", "platta1", "po1", "Ones: ", "Ones: 0 p", 6, rules::ones},
    {Twos, "Twos", "but02_twos", "platta2", "po2", "Twos: ", "Twos: 0 p", 12, rules::twos},
    {Threes, "Threes", "but03_threes", "platta3", "po3", "Threes: ", "Threes: 0 p", 18,
     rules::threes},
    {Fours, "Fours", "but04_fours", "platta4", "po4", "Fours: ", "Fours: 0 p", 24, rules::fours},
    {Fives, "Fives", "but05_fives", "platta5", "po5", "Fives: ", "Fives: 0 p", 30, rules::fives},
    {Sixes, "Sixes", "but06_sixes", "platta6", "po6", "Sixes: ", "Sixes: 0 p", 36, rules::sixes},
    {OnePair, "One pair", "but07_onepair", "platta7", "po7", "One pair: ", "One pair: 0 p", 12,
     rules::onePair},
    {TwoPairs, "Two pairs", "but08_twopairs", "platta8", "po8", "Two pairs: ", "Two pairs: 0 p",
     22, rules::twoPairs},
    {ThreePairs, "Three pairs", "but09_threepairs", "platta9", "po9", "Three pairs: ",
     "Three pairs: 0 p", 30, rules::threePairs},
    {ThreeOfAKind, "Three of a kind", "but10_threeofakind", "platta10", "po10",
     "Three of a kind: ", "Three of a kind: 0 p", 18, rules::threeOfAKind},
    {FourOfAKind, "Four of a kind", "but11_fourofakind", "platta11", "po11", "Four of a kind: ",
     "Four of a kind: 0 p", 24, rules::fourOfAKind},
    {FiveOfAKind, "Five of a kind", "but12_fiveofakind", "platta12", "po12", "Five of a kind: ",
     "Five of a kind: 0 p", 30, rules::fiveOfAKind},
    // Chance never scores 0, so it has no zero text.
    {Chance, "Chance (any)", "but13_chance", "platta13", "po13", "Chance: ", "", 36,
     rules::chance},
    {SmallStraight, "Sm. straight 1-5", "but14_smallstraight", "platta14", "po14",
     "Small straight: ", "Small straight: 0 p", 15, rules::smallStraight},
    {LargeStraight, "La. straight 2-6", "but15_largestraight", "platta15", "po15",
     "Large straight: ", "Large straight: 0 p", 20, rules::largeStraight},
    {FullStraight, "Fu. straight 1-6", "but16_fullstraight", "platta16", "po16",
     "Full straight: ", "Full straight: 0 p", 21, rules::fullStraight},
    {Hut, "Hut 3+2", "but17_hut", "platta17", "po17", "Hut: ", "Hut: 0 p", 28, rules::hut},
    {House, "House 3+3", "but18_house", "platta18", "po18", "House: ", "House: 0 p", 33,
     rules::house},
    {Tower, "Tower 4+2", "but19_tower", "platta19", "po19", "Tower: ", "Tower: 0 p", 34,
     rules::tower},
    // Yatzy's points label is po21 (po20 is the "You got Yatzy!" tag); its
    // message shows the points less 100 after "Yatzy! 100 + ".
    {Yatzy, "Yatzy (all same)", "but20_yatzy", "platta20", "po21", "Yatzy! 100 + ", "No Yatzy",
     136, rules::yatzy},
}};

}  // namespace

// The table lives as long as the program, so callers may keep the reference.
const std::array<CategoryInfo, kCategoryCount>& allCategories() { return kCategories; }

// The maxima add up to 585; with the bonus of 100 and 5 * 3 * 20 = 300 for equal faces this gives
// 985.
int highestGameTotal() {
  int total = kUpperBonus + kAllSameAward * kRollsPerTurn * kCategoryCount;
  for (const CategoryInfo& info : kCategories) total += info.maximum;
  return total;
}

// The id must be one of the twenty, since the index is not checked: OnePair is 7 and finds row 6,
// while a number outside 1..20 would read past the table.
const CategoryInfo& categoryInfo(CategoryId id) {
  return kCategories[static_cast<std::size_t>(toNumber(id) - 1)];
}

}  // namespace zd
