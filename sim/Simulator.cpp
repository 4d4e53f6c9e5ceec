/*
 * Plays games by driving the game controller with a strategy's moves. playGame repeats playTurn
 * until a turn's first roll raises the finished-game count, then reads the total from finished_
 * and the scoreboard from the board's last message. The strategy sees the live game state, and its
 * moves are checked before they reach the controller.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <stdexcept>

namespace zd::sim {

Simulator::Simulator(DiceRandom& dice, Strategy& strategy)
    : strategy_(strategy),
      game_(GameCollaborators{board_, board_, dice, settings_, finished_, background_, scoreSound_}) {}

bool Simulator::playTurn() {
  const int finishedBefore = finished_.count();
  if (board_.takeAutoRoll()) {
    game_.AutoRollTick();
  } else {
    game_.RollDice();
  }
  if (finished_.count() != finishedBefore) return false;

  for (int rolls = 1;; ++rolls) {
    const Move move = strategy_.nextMove(game_.state(), rolls);
    if (move.book) {
      if (!game_.state().scorecard.isAvailable(move.category)) {
        throw std::logic_error("the strategy booked a closed category");
      }
      game_.BookCategory(move.category);
      return true;
    }
    if (game_.state().rollsLeft <= 0 || std::ranges::all_of(move.hold, [](bool h) { return h; })) {
      throw std::logic_error("the strategy rolled without a roll or with every die held");
    }
    // Dice may still be selected from an earlier hold, so only those that differ from the wanted
    // hold are toggled.
    for (int d = 1; d <= 6; ++d) {
      if (game_.state().die(d).selected != move.hold[static_cast<std::size_t>(d - 1)]) game_.ToggleDie(d);
    }
    game_.RollDice();
  }
}

GameResult Simulator::playGame() {
  while (playTurn()) {
  }
  // The board keeps one message, so the result takes a copy before another game can replace it.
  const std::string& scoreboard = board_.lastMessage();
  return {finished_.lastTotal(), scoreboard.find("Bonus:\t100\n") != std::string::npos, scoreboard};
}

}  // namespace zd::sim
