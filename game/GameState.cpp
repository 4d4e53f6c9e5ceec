/*
 * Copies out the dice faces and resets the turn and game fields of GameState.
 */
#include "game/GameState.h"

#include "game/GameConstants.h"

namespace zd {

Faces GameState::faces() const {
  Faces f{};
  for (std::size_t i = 0; i < dice.size(); ++i) f[i] = dice[i].face;
  return f;
}

void GameState::ClearSelection() {
  for (DieSlot& d : dice) d.selected = false;
  scorecard.selectedSum = 0;
}

void GameState::ResetForNewGame() {
  // A fresh Scorecard has every category unavailable until setAvailable opens it.
  scorecard = Scorecard{};
  ClearSelection();
  rollsLeft = kRollsPerTurn;
  gameRollCount = 0;
  allSameCount = 0;
}

}  // namespace zd
