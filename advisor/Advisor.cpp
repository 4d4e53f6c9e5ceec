#include "advisor/Advisor.h"

#include <algorithm>
#include <vector>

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

Advisor::Advisor() : Advisor(builtInValueTable()) {}

Advisor::Advisor(const ValueTable& table) : model_(table), solver_(model_) {}

Advice Advisor::advise(const Position& position) {
  const int rollsLeft = position.rollsLeft;
  const CategoryMask open = position.categoriesOpened ? position.open & kAllCategories : 0;
  Advice advice;
  if (open == 0 || !facesShown(position.faces)) {
    if (rollsLeft > 0) advice.action = Advice::Action::Roll;
    advice.expectedTotal = position.total;
    return advice;
  }
  const int throwIndex = DiceSpace::instance().throwIndex(countsOf(position.faces));
  solver_.solve(open, position.upperSum, rollsLeft);
  const TurnChoice choice = solver_.choose(throwIndex, std::max(rollsLeft, 0));
  advice.expectedTotal = position.total + choice.value;
  if (choice.book) {
    advice.action = Advice::Action::Book;
    advice.category = choice.category;
    advice.points = DiceSpace::instance().points(throwIndex, choice.category);
  } else {
    advice.action = Advice::Action::Roll;
    advice.hold = diceFor(DiceSpace::instance().keepCounts(choice.keep), position);
  }
  return advice;
}

double Advisor::selfPlayMean() const { return model_.table().selfPlayMean; }

int Advisor::selfPlayGames() const { return model_.table().selfPlayGames; }

std::string describe(const Advice& advice, const Faces& faces) {
  switch (advice.action) {
    case Advice::Action::Book:
      return "Book " + std::string(categoryInfo(advice.category).caption) + " for " +
             std::to_string(advice.points) + " p";
    case Advice::Action::Roll: {
      std::vector<int> held;
      for (std::size_t d = 0; d < 6; ++d) {
        if (advice.hold[d]) held.push_back(faces[d]);
      }
      std::sort(held.begin(), held.end());
      std::string list;
      for (int face : held) list += (list.empty() ? "" : ", ") + std::to_string(face);
      return list.empty() ? "Roll all dice" : "Hold " + list + " and roll";
    }
    case Advice::Action::Nothing:
      break;
  }
  return {};
}

}  // namespace zd::advisor
