/*
 * Turns a game in progress into the next move and a line of text for it, or plays the game on to
 * its end. The state is first copied into a Position; advise then solves the turn for the open
 * categories, upper sum and rolls left, and asks the solver what to do with the dice on the table.
 * Its answer is marked die by die, so describe has to get the same faces the advice was made for.
 */
#include "advisor/Advisor.h"

#include "advisor/LastPair.h"

#include <algorithm>
#include <vector>

#include "advisor/GameRun.h"
#include "game/Categories.h"

namespace zd::advisor {
namespace {

bool facesShown(const Faces& faces) {
  for (int face : faces) {
    if (face < 1 || face > 6) return false;
  }
  return true;
}

// Which dice to hold for a keep: those already held first, so the player
// changes as few dice as possible.
std::array<bool, 6> diceFor(Counts keep, const Position& position) {
  // Needs faces of 1..6, because face - 1 indexes the counts; advise checks this first. The keep
  // is a copy, counted down as dice are taken: with 4, 2, 4, 4, 1, 6 on the table, the fourth die
  // held and a keep of two fours, the first pass takes die 4, the second takes die 1, and die 3
  // stays free.
  std::array<bool, 6> hold{};
  for (bool held : {true, false}) {
    for (std::size_t d = 0; d < 6; ++d) {
      auto& wanted = keep[static_cast<std::size_t>(position.faces[d] - 1)];
      if (position.held[d] == held && !hold[d] && wanted > 0) {
        hold[d] = true;
        --wanted;
      }
    }
  }
  return hold;
}

// The faces of the marked dice, smallest first: "2, 4, 4".
std::string faceList(const std::array<bool, 6>& marked, const Faces& faces) {
  std::vector<int> list;
  for (std::size_t d = 0; d < 6; ++d) {
    if (marked[d]) list.push_back(faces[d]);
  }
  std::sort(list.begin(), list.end());
  std::string text;
  for (int face : list) text += (text.empty() ? "" : ", ") + std::to_string(face);
  return text;
}

// Names short enough to say with the reason for a zero on the message line.
constexpr const char* kShortNames[kCategoryCount] = {
    "Ones",        "Twos",         "Threes",       "Fours",        "Fives",       "Sixes",  "One pair",
    "Two pairs",   "Three pairs",  "3 of a kind",  "4 of a kind",  "5 of a kind", "Chance", "Sm. straight",
    "La. straight", "Fu. straight", "Hut",         "House",        "Tower",       "Yatzy",
};

}  // namespace

Position Position::of(const GameState& state) {
  Position position;
  position.faces = state.faces();
  for (std::size_t d = 0; d < 6; ++d) position.held[d] = state.dice[d].selected;
  position.rollsLeft = state.rollsLeft;
  position.categoriesOpened = state.gameRollCount > 0;
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (state.scorecard.isAvailable(categoryFromNumber(c))) position.open |= bitOf(categoryFromNumber(c));
  }
  position.upperSum = state.UpperSum();
  position.total = state.scorecard.total;
  return position;
}

SectionTables builtInSections() { return {builtInUpperOutlooks(), builtInLowerValues(), builtInLastPairs()}; }

Advisor::Advisor() : Advisor(builtInValueTable()) {}

Advisor::Advisor(const ValueTable& table) : model_(table, builtInSections()), solver_(model_) {}

Advice Advisor::advise(const Position& position) {
  const int rollsLeft = position.rollsLeft;
  // Before the game's first roll the mask counts as empty, so the branch below suggests a roll
  // with no dice held and gives the present total.
  const CategoryMask open = position.categoriesOpened ? position.open & kAllCategories : 0;
  Advice advice;
  if (open == 0 || !facesShown(position.faces)) {
    if (rollsLeft > 0) advice.action = Advice::Action::Roll;
    advice.expectedTotal = position.total;
    return advice;
  }
  const int throwIndex = DiceSpace::instance().throwIndex(countsOf(position.faces));
  // choose answers from the turn solved here, so this has to come first.
  solver_.solve(open, position.upperSum, rollsLeft);
  const TurnChoice choice = solver_.choose(throwIndex, std::max(rollsLeft, 0));
  advice.expectedTotal = position.total + choice.value;
  if (choice.book) {
    advice.action = Advice::Action::Book;
    advice.category = choice.category;
    advice.points = DiceSpace::instance().points(throwIndex, choice.category);
    advice.rollsKept = std::max(rollsLeft, 0);
  } else {
    advice.action = Advice::Action::Roll;
    advice.hold = diceFor(DiceSpace::instance().keepCounts(choice.keep), position);
    // A die is released when it is held now but not wanted: holding 2, 4, 4 with a keep of 4, 4, 4
    // releases the 2.
    for (std::size_t d = 0; d < 6; ++d) advice.release[d] = position.held[d] && !advice.hold[d];
  }
  return advice;
}

int Advisor::playOut(const Position& position, DiceRandom& dice) {
  GameRun run;
  // Before the first roll the run keeps its defaults, with all categories open and an upper sum of
  // 0.
  if (position.categoriesOpened) {
    run.open = position.open & kAllCategories;
    run.upperSum = position.upperSum;
  }
  run.total = position.total;
  run.rollsLeft = position.rollsLeft;
  if (position.categoriesOpened && facesShown(position.faces)) {
    run.throwIndex = DiceSpace::instance().throwIndex(countsOf(position.faces));
  }
  // With nothing open, playToTheEnd would skip its loop and still take off the three rolls a
  // booking adds: 300 points and no rolls would come out as 297.
  if (run.open == 0) return position.total;
  return playToTheEnd(solver_, run, dice);
}

double Advisor::selfPlayMean() const { return model_.table().selfPlayMean; }

int Advisor::selfPlayGames() const { return model_.table().selfPlayGames; }

std::string describe(const Advice& advice, const Faces& faces) {
  switch (advice.action) {
    case Advice::Action::Book: {
      if (advice.points > 0) {
        return "Book " + std::string(categoryInfo(advice.category).caption) + ": " +
               std::to_string(advice.points) + " p";
      }
      const std::string name = kShortNames[static_cast<std::size_t>(toNumber(advice.category) - 1)];
      return name + (advice.rollsKept > 0 ? ": 0 p, save rolls" : ": 0 p, cheapest");
    }
    case Advice::Action::Roll: {
      const std::string hold = faceList(advice.hold, faces);
      const std::string release = faceList(advice.release, faces);
      if (release.empty()) return hold.empty() ? "Roll all dice" : "Hold " + hold + " and roll";
      return hold.empty() ? "Release all and roll" : "Release " + release + "; hold " + hold;
    }
    case Advice::Action::Nothing:
      break;
  }
  return {};
}

}  // namespace zd::advisor
