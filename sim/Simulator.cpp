#include "sim/Simulator.h"

namespace zd::sim {

Simulator::Simulator(DiceRandom& dice)
    : game_(GameCollaborators{board_, board_, dice, settings_, finished_, background_, scoreSound_}) {}

bool Simulator::playTurn() {
  const int finishedBefore = finished_.count();
  if (board_.takeAutoRoll()) {
    game_.AutoRollTick();
  } else {
    game_.RollDice();
  }
  if (finished_.count() != finishedBefore) return false;

  int rolls = 1;
  while (!strategy_.bookNow(game_.state(), rolls)) {
    const auto hold = strategy_.diceToHold(game_.state());
    for (int d = 1; d <= 6; ++d) {
      if (game_.state().die(d).selected != hold[static_cast<std::size_t>(d - 1)]) game_.ToggleDie(d);
    }
    game_.RollDice();
    ++rolls;
  }
  game_.BookCategory(strategy_.categoryToBook(game_.state()));
  return true;
}

GameResult Simulator::playGame() {
  while (playTurn()) {
  }
  return {finished_.lastTotal(), board_.lastMessage()};
}

}  // namespace zd::sim
