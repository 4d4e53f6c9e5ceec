#include "advisor/Advisor.h"

#include <algorithm>
#include <vector>

#include "game/Categories.h"

namespace zd::advisor {
namespace {

CategoryMask openCategories(const Scorecard& card) {
  CategoryMask open = 0;
  for (int c = 1; c <= kCategoryCount; ++c) {
    if (card.isAvailable(categoryFromNumber(c))) open |= bitOf(categoryFromNumber(c));
  }
  return open;
}

bool facesShown(const GameState& state) {
  for (const DieSlot& die : state.dice) {
    if (die.face < 1 || die.face > 6) return false;
  }
  return true;
}

// Which dice to hold for a keep: those already held first, so the player
// changes as few dice as possible.
std::array<bool, 6> diceFor(Counts keep, const GameState& state) {
  std::array<bool, 6> hold{};
  for (bool held : {true, false}) {
    for (std::size_t d = 0; d < 6; ++d) {
      auto& wanted = keep[static_cast<std::size_t>(state.dice[d].face - 1)];
      if (state.dice[d].selected == held && !hold[d] && wanted > 0) {
        hold[d] = true;
        --wanted;
      }
    }
  }
  return hold;
}

}  // namespace

Advisor::Advisor() : Advisor(builtInValueTable()) {}

Advisor::Advisor(const ValueTable& table) : model_(table), solver_(model_) {}

Advice Advisor::advise(const GameState& state) {
  const int rollsLeft = state.rollsLeft;
  const CategoryMask open = state.gameRollCount == 0 ? 0 : openCategories(state.scorecard);
  Advice advice;
  if (open == 0 || !facesShown(state)) {
    if (rollsLeft > 0) advice.action = Advice::Action::Roll;
    advice.expectedTotal = state.scorecard.total;
    return advice;
  }
  const int throwIndex = DiceSpace::instance().throwIndex(countsOf(state.faces()));
  solver_.solve(open, state.UpperSum(), rollsLeft);
  const TurnChoice choice = solver_.choose(throwIndex, std::max(rollsLeft, 0));
  advice.expectedTotal = state.scorecard.total + choice.value;
  if (choice.book) {
    advice.action = Advice::Action::Book;
    advice.category = choice.category;
    advice.points = DiceSpace::instance().points(throwIndex, choice.category);
  } else {
    advice.action = Advice::Action::Roll;
    advice.hold = diceFor(DiceSpace::instance().keepCounts(choice.keep), state);
  }
  return advice;
}

double Advisor::expectedGameTotal() {
  solver_.solve(kAllCategories, 0, kRollsPerTurn - 1);
  return solver_.turnValue(kRollsPerTurn - 1);
}

std::string describe(const Advice& advice, const GameState& state) {
  switch (advice.action) {
    case Advice::Action::Book:
      return "Book " + std::string(categoryInfo(advice.category).caption) + " for " +
             std::to_string(advice.points) + " p";
    case Advice::Action::Roll: {
      std::vector<int> held;
      for (std::size_t d = 0; d < 6; ++d) {
        if (advice.hold[d]) held.push_back(state.dice[d].face);
      }
      std::sort(held.begin(), held.end());
      std::string faces;
      for (int face : held) faces += (faces.empty() ? "" : ", ") + std::to_string(face);
      return faces.empty() ? "Roll all dice" : "Hold " + faces + " and roll";
    }
    case Advice::Action::Nothing:
      break;
  }
  return {};
}

}  // namespace zd::advisor
